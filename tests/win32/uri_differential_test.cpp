// Our URL splitter against the system's URL cracker (Wine's
// InternetCrackUrlW, flags 0) on hand-picked and generated URLs. Where both
// split a URL they must agree on scheme, server, port, user name,
// password, path and extra information, and where the system refuses a
// URL we must refuse it too. The system's path and extra buffers are made
// as large as the URL, since ours have no limit.
//
// Known differences, each marked on the cases that show it:
// - URLs the system reads into plainly wrong parts, which we refuse: an
//   empty scheme (read as ftp), a port that is not a decimal number up to
//   65535 (it takes the leading digits, wraps at 65536, reads "-1" as
//   65535 and "abc" as 0), and a scheme with non-ASCII letters.
// - Parts it gets wrong: an empty port ("http://h:/" gives 0 there, the
//   scheme's default here), a bracketed IPv6 host without a port (split at
//   the last ":" inside the brackets there: "[:" and port 1), several "@"
//   before the host (the first one ends the user there, leaving the host
//   "b@h"; the last one here), and the drive "C|" as a file URL's
//   authority (kept as the host there, and the path read as after a host;
//   read like "C:" here).
// - file URLs: in most forms the system's path also holds the extra
//   information, so that tail is cut before comparing. Its odd file forms
//   (a one-letter host read as a relative path, user or port inside the
//   path, "C|" after a host) and escapes of NUL or bytes above 127 (cut
//   there / one Latin-1 character per byte) are not generated.
// - The system crashes on a file URL with extra information and no path
//   ("file:?q", "file://h#f"), so no such URL is handed to it.
#include "processes/uri.h"
#include "support/ascii.h"
#include "support/win32/wide_string.h"
#include "support/win32/windows_gate.h"
#include "tools/random.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vellumark {
namespace {

using tools::Random;
using win32::Narrow;

// Bits of the parts in a mask; the parts are kept in this order.
constexpr unsigned kServer = 2, kPort = 4, kUserName = 8, kPassword = 16, kPath = 32;
constexpr const char* kPartNames[] = {"scheme", "server", "port", "user", "password", "path", "extra"};
using Parts = std::array<std::string, 7>;  // the port as decimal text

struct Case {
  std::string url;
  unsigned differs = 0;   // parts the system is known to get wrong
  bool weRefuse = false;  // a broken URL the system splits anyway
};

// The system's split with the same two defaults our class applies.
std::optional<Parts> SystemParts(const std::string& url) {
  using C = URL_COMPONENTSW;
  const std::wstring wide = win32::Widen(url);
  const DWORD large = static_cast<DWORD>(wide.size() + 16);
  // Where the system puts each part and its room; the port comes as a number.
  const std::tuple<LPWSTR C::*, DWORD C::*, DWORD> fields[] = {
      {&C::lpszScheme, &C::dwSchemeLength, 32},        {&C::lpszHostName, &C::dwHostNameLength, 256},
      {nullptr, nullptr, 0},                           {&C::lpszUserName, &C::dwUserNameLength, 128},
      {&C::lpszPassword, &C::dwPasswordLength, 128},   {&C::lpszUrlPath, &C::dwUrlPathLength, large},
      {&C::lpszExtraInfo, &C::dwExtraInfoLength, large}};
  std::array<std::wstring, 7> buffers;
  C components{};
  components.dwStructSize = sizeof components;
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    const auto [text, length, room] = fields[i];
    if (text == nullptr) continue;
    buffers[i].assign(room, L'\0');
    components.*text = buffers[i].data();
    components.*length = room;
  }
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &components)) return std::nullopt;
  Parts parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto [text, length, room] = fields[i];
    parts[i] = text == nullptr ? std::to_string(components.nPort)
                               : Narrow(std::wstring_view(buffers[i].data(), components.*length));
  }
  auto& [scheme, server, port, user, password, path, query] = parts;
  if (ascii::EqualsIgnoringCase(scheme, "file") && !query.empty() && path.ends_with(query))
    path.resize(path.size() - query.size());
  if (user.empty()) user = "anonymous";
  if (path.empty()) path = "/";
  return parts;
}

std::optional<Parts> OurParts(const std::string& url) {
  URI uri;
  if (!uri.Parse(url)) return std::nullopt;
  return Parts{uri.Scheme(),   uri.Server(), std::to_string(uri.Port()), uri.UserName(),
               uri.Password(), uri.Path(),   uri.Query()};
}

std::string Shown(const std::optional<Parts>& parts) {
  if (!parts) return "(refused)";
  std::string shown;
  for (std::size_t i = 0; i < parts->size(); ++i)
    shown += std::string(kPartNames[i]) + " '" + (*parts)[i].substr(0, 200) + "' ";
  return shown;
}

enum Outcome { kAgreeFully, kAgreeOutsideKnown, kBothRefuse, kWeRefuseKnown, kDisagree };
using Tally = std::array<int, 5>;

Outcome Compare(const Case& c) {
  const std::optional<Parts> system = SystemParts(c.url), ours = OurParts(c.url);
  const std::string shown = c.url.substr(0, 300) + "\n  system: " + Shown(system) + "\n  ours:   " + Shown(ours);
  if (c.weRefuse) {
    EXPECT_FALSE(ours) << shown;
    return ours ? kDisagree : system ? kWeRefuseKnown : kBothRefuse;
  }
  if (!system || !ours) {
    EXPECT_EQ(system.has_value(), ours.has_value()) << shown;
    return system.has_value() == ours.has_value() ? kBothRefuse : kDisagree;
  }
  unsigned differing = 0;
  for (std::size_t i = 0; i < system->size(); ++i) differing |= (*system)[i] != (*ours)[i] ? 1u << i : 0;
  EXPECT_EQ(differing & ~c.differs, 0u) << shown;
  return (differing & ~c.differs) != 0 ? kDisagree : differing == 0 ? kAgreeFully : kAgreeOutsideKnown;
}

TEST(UriAgainstSystemCracker, AgreesOnHandPickedUrls) {
  const std::vector<Case> cases = {
      {"http://example.com"}, {"http://example.com/"}, {"http://example.com/a/b?x=1#f"}, {"http://example.com#frag"},
      {"http://example.com?q"}, {"https://example.com/"}, {"ftp://example.com/"}, {"ftp://u:p@h:2121/d/f.txt;type=i"},
      {"ftp://h"}, {"HTTP://UPPER.COM/"}, {"https://h:0443/"}, {"gopher://host/"}, {"telnet://h"}, {"res://x.dll/y"},
      {"foo://host/path"}, {"foo:bar"}, {"x-y+z.1://host:99/p"}, {"1abc://h/"}, {"-ab://h/"}, {"+a://h/"}, {"a:"},
      {"about:blank"}, {"mailto:someone@example.com"}, {"mailto:someone@example.com?subject=hi"}, {"mailto:a@b#f"},
      {"mailto:"}, {"news:comp.lang.c"}, {"news://host/group"}, {"news:"}, {"javascript:alert(1)"},
      {"javascript:void(0)"}, {"JavaScript:alert(\"x\")"}, {"javascript:"}, {"javascript://x"}, {"http://user@host/"},
      {"http://user:pass@host/"}, {"http://:pass@host/"}, {"http://user:@host/"}, {"http://u:p:q@host/"},
      {"http://@h/"}, {"http://:@h/"}, {"http://u:p@/"}, {"http://u:p@"}, {"http://u:p@:99/"}, {"http://user@h?x@y"},
      {"http://u@h#x@y"}, {"http://h/p@q"}, {"http://host:8080/"}, {"http://host:0/"}, {"http://host:65535/"},
      {"http://host:08080/"}, {"http://h:80:81/"}, {"http://[::1]:8080/"}, {"https://[2001:db8::1]:443/"},
      {"http://user:pw@[::1]:21/x"}, {"http://[v1.fe]/"}, {"http:/one-slash"}, {"http:no-slash"}, {"http:"},
      {"https:x"}, {"http://"}, {"http:///path"}, {"http:\\\\host\\path"}, {"http://host\\path"},
      {"http://ho st/p q"}, {"http://h/a%20b"}, {"http://h/\xC3\xA9?\xC3\xA9#\xC3\xA9"}, {"http://h\xC3\xA9/"},
      {"http://h/p#a?b"}, {"http://h#x?y"}, {"http://h#f/x"}, {"http://h?q/with/slash"}, {"http://h/p?a?b#c#d"},
      {"http://h/p;params?q"}, {"http://h;x/y"}, {"file:///C:/x/y.txt"}, {"file://C:/x/y.txt"},
      {"file://C|/x", kServer}, {"file://C|/a/.?q", kServer | kPath}, {"file://server/share/x"}, {"file:C:/x"},
      {"file:/C:/x"}, {"file:///c:/x"}, {"file:///C:"}, {"file:///C:x"}, {"file:///etc/passwd"}, {"file:/x"},
      {"file:x"}, {"file:\\\\server\\share"}, {"file:////server/share"}, {"file://///server/share"},
      {"file://localhost/C:/x"}, {"file://localhost/etc"}, {"file://LOCALHOST/x"}, {"file:///C:\\x\\y"},
      {"file:///C:/x/../y"}, {"file:///C:/a%20b"}, {"file:///C:/a%2fb"}, {"file:///C:/%41%zz%"}, {"file:///C:/x%3Fy"},
      {"file:///C:/x?q#f"}, {"file:///C:/x#f"}, {"file://host/a%20b?x"}, {"file:"}, {"file://"}, {"file:///"},
      {"file://host"}, {"file://host/"}, {"FILE:///C:/x"}, {"file:///C|/a%20b"}, {"file:/C|/x"},
      {"file://localhost/C|/x"}, {"file://localhost/a%20b"}, {"file:///C:/a/."}, {"file:///C:/a/.."},
      {"file:///C:/a/./b"}, {"file:///C:/a/.?q"}, {"file:C:/a/."}, {"file:C:/a/.?q"}, {"file://C:/a/..#f"},
      {"file:////srv/a/.?q"}, {"file:a/."}, {"file:///."}, {"file://srv/a/."}, {"file:////srv/a%20b"},
      {"file://///srv/a%20b"}, {"file://////srv/a%20b"}, {"file://C:/a%20b"}, {"file:C:/a%20b"}, {"file:a%20b"},
      {"res://x.dll/y"}, {"res://C:\\dir\\x.dll/7"}, {"res://h:80/x"}, {"RES://u:p@h:9/x"}, {"x"}, {" http://h/"},
      {"\thttp://h/"}, {"http ://h/"}, {"http:// h\t/a\tb /"}, {"http://h/\x01\x7F"}, {"/relative"}, {"a_b://h/"},
      {"a b://h/"}, {"example.com/a:b"}, {std::string(31, 'a') + "://h/"}, {std::string(32, 'a') + "://h/"},
      {"http://" + std::string(255, 'h') + "/"}, {"http://" + std::string(256, 'h') + "/"},
      {"http://u@" + std::string(256, 'h') + ":80/"}, {"http://" + std::string(127, 'u') + "@h/"},
      {"http://" + std::string(128, 'u') + "@h/"}, {"http://u:" + std::string(127, 'p') + "@h/"},
      {"http://u:" + std::string(128, 'p') + "@h/"},
      {"http://h/" + std::string(5000, 'p') + "?" + std::string(5000, 'q')}, {"mailto:" + std::string(3000, 'm')},
      {"http://host:/", kPort}, {"http://h:", kPort}, {"http://[::1]/", kServer | kPort},
      {"http://[fe80::1%25eth0]/", kServer | kPort}, {"http://a@b@host/", kUserName | kServer},
      {"http://a:x@b@host:99/", kUserName | kPassword | kServer}, {"http://host:65536/", 0, true},
      {"http://host:99999/", 0, true}, {"http://host:abc/", 0, true}, {"http://host:-1/", 0, true},
      {"http://host:8080abc/", 0, true}, {"http://host: 80/", 0, true}, {"http://host:+80/", 0, true},
      {"http://[::1", 0, true}, {"http://[::1]x/", 0, true}, {"://x", 0, true}, {":foo", 0, true},
      {"\xC3\xA9://h/", 0, true},
  };
  Tally tally{};
  for (const Case& c : cases) ++tally[Compare(c)];
  EXPECT_EQ(tally[kDisagree], 0);
}

std::string Pick(Random& random, const std::vector<std::string>& choices) {
  return choices[static_cast<std::size_t>(random.Below(static_cast<int>(choices.size())))];
}

// Text of 1 to `most` pieces; pieces never hold "?" or "#".
std::string Text(Random& random, const std::vector<std::string>& pieces, int most) {
  std::string text;
  for (int count = 1 + random.Below(most); count > 0; --count) text += Pick(random, pieces);
  return text;
}

const std::vector<std::string> kWord = {"a", "b", "x", "z", "0", "7", "ex", "web", "-", "Mixed", "q1"};
const std::vector<std::string> kSegment = {
    "a", "b", "Z", "9", "-", ".", "_", "~", "!", "$", "&", "'", "(", ")", "*", "+", ",", ";", "=", ":", "@",
    "%20", "%41", "%zz", " ", "\\", "|", "^", "`", "{", "}", "\t", "\x01", "\x7F",
    "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"};
const std::vector<std::string> kExtraPiece = {"a", "q=1", "&", "=", "/", "?", "#",
                                              "@", ":", "%20", " ", "\t", "\xC3\xA9"};
const std::vector<std::string> kFilePiece = {"a", "b", "Z", "9", "-", ".", "..", "_", "~", "%20", "%41", "%2f", "%zz"};

std::string Path(Random& random) {
  const int kind = random.Below(6);
  if (kind < 2) return kind == 0 ? "" : "/";
  std::string path;
  for (int segments = 1 + random.Below(4); segments > 0; --segments) path += "/" + Text(random, kSegment, 6);
  if (random.Below(25) == 0) path += "/" + std::string(3000 + random.Below(2000), 'p');
  return path;
}

std::string Extra(Random& random) {
  const auto text = [&](int most) { return Text(random, kExtraPiece, most); };
  switch (random.Below(6)) {
    case 0: return "?" + text(8);
    case 1: return "#" + text(8);
    case 2: return "?" + text(4) + "#" + text(4);
    case 3: return "#" + text(4) + "?" + text(4);
    case 4: return random.Below(4) == 0 ? "?" + std::string(200 + random.Below(3000), 'q') : "";
    default: return "";
  }
}

std::string HostName(Random& random) {
  switch (random.Below(12)) {
    case 0: return "";
    case 1: return std::to_string(random.Below(256)) + "." + std::to_string(random.Below(256)) + ".0.1";
    case 2: return std::string(250 + random.Below(10), 'h');
    case 3: return Pick(random, {"h st", "h;x", "h\\p", "h\xC3\xA9", "xn--bcher-kva.example", "UPPER.EXAMPLE"});
    default: {
      std::string host = Text(random, kWord, 3);
      for (int labels = random.Below(3); labels > 0; --labels) host += "." + Text(random, kWord, 3);
      return host;
    }
  }
}

// scheme://[user@]host[:port][path][extra], with the known differences
// marked on the case.
Case Hierarchical(Random& random) {
  const std::string scheme = Pick(random, {"http", "https", "ftp", "HTTP", "hTtPs", "FTP", "gopher", "news",
                                          "javascript", "mailto", "res", "RES", "foo", "x-y+z.1", "svn+ssh", "1abc"});
  // A res URL's host keeps any colon, so no port reading differs there.
  const bool res = scheme == "res" || scheme == "RES";
  Case c;
  std::string userInfo;
  switch (random.Below(10)) {
    case 0: userInfo = Text(random, kWord, 3) + "@"; break;
    case 1: userInfo = Text(random, kWord, 3) + ":" + Text(random, kWord, 3) + "@"; break;
    case 2: userInfo = Pick(random, {"@", ":@", ":pw@", "user:@", "u:p:q@", "a:b:c:d@"}); break;
    case 3:
      userInfo = std::string(126 + random.Below(3), 'u') + ":" + std::string(126 + random.Below(3), 'p') + "@";
      break;
    case 4:
      if (random.Below(3) != 0) break;
      userInfo = Text(random, kWord, 2) + "@" + Text(random, kWord, 2) + "@";
      c.differs |= kUserName | kPassword | kServer;
      break;
  }
  const bool ipv6 = random.Below(8) == 0;
  std::string host = ipv6 ? Pick(random, {"[::1]", "[2001:db8::1]", "[fe80::1%25eth0]", "[::ffff:1.2.3.4]"})
                          : HostName(random);
  // The system's host would be "b@" plus this one, over its limit.
  if (c.differs != 0 && host.size() > 240) host = "h";
  std::string port;
  switch (random.Below(10)) {
    case 0:
    case 1: port = ":" + std::to_string(random.Below(65536)); break;
    case 2: port = Pick(random, {":0", ":65535", ":080", ":00443", ":1"}); break;
    case 3: port = ":"; c.differs |= res ? 0 : kPort; break;
    case 4:
      if (random.Below(2) != 0) break;
      port = Pick(random, {":65536", ":99999", ":123456", ":abc", ":8080x", ":-1", ": 80", ":+80", ":1.5"});
      c.weRefuse = !res;
      break;
  }
  if (ipv6 && port.empty() && !res) c.differs |= kServer | kPort;
  std::string path = Path(random);
  const std::string extra = Extra(random);
  // Without a path, a "#" before the first "?" leaves its text in the
  // authority ("http://h#x?y" has the host "h#x"); that is generated only
  // after a plain host name.
  const std::size_t question = extra.find('?');
  if (path.empty() && extra.starts_with('#') && question != std::string::npos &&
      (!port.empty() || ipv6 || extra.substr(0, question).find_first_of(":@") != std::string::npos)) {
    path = "/";
  }
  c.url = scheme + "://" + userInfo + host + port + path + extra;
  return c;
}

// A file URL in one of the forms the system reads as a path.
Case FileUrl(Random& random) {
  const std::string scheme = Pick(random, {"file", "FILE", "File"});
  const char letter = static_cast<char>((random.Below(2) == 0 ? 'A' : 'a') + random.Below(26));
  const std::string drive = std::string(1, letter) + (random.Below(4) == 0 ? "|" : ":");
  std::string path;
  for (int segments = random.Below(4); segments > 0; --segments) path += "/" + Text(random, kFilePiece, 5);
  const std::string rooted = path.empty() ? "/" : path;
  Case c;
  switch (random.Below(7)) {
    case 0: c.url = scheme + ":///" + drive + path; break;
    case 1: c.url = scheme + "://" + Text(random, {"srv", "host", "Box", "nas-1"}, 2) + rooted; break;
    case 2: c.url = scheme + "://localhost/" + drive + path; break;
    case 3: c.url = scheme + "://" + rooted; break;
    case 4: c.url = scheme + ":" + drive + path; break;
    case 5: c.url = scheme + Pick(random, {"://///", ":////", ":/"}) + Text(random, kFilePiece, 4) + path; break;
    default: c = {scheme + "://" + drive + rooted, drive[1] == '|' ? kServer | kPath : 0}; break;
  }
  if (random.Below(3) == 0) c.url += Pick(random, {"?q", "?a=b&c", "#top", "?x#y", "#a?b"});
  return c;
}

Case Opaque(Random& random) {
  std::string url = Pick(random, {"mailto", "news", "javascript", "about", "foo", "http", "https", "urn", "data"}) +
                    ":" + Pick(random, {"someone@example.com", "comp.lang.c", "alert(1)", "void(0)", "blank",
                                        "isbn:123", "text/plain,hi", "", "/one", "a/b"});
  if (random.Below(3) == 0) url += Text(random, kSegment, 6);
  return {url + Extra(random)};
}

Case Broken(Random& random) {
  switch (random.Below(5)) {
    case 0: return {Pick(random, {"a_b", "a b", "a/b", "a?b", "a#b", "a@b"}) + "://h/"};
    case 1: return {"://" + HostName(random) + Path(random), 0, true};
    case 2: return {std::string(30 + random.Below(4), 's') + "://h/"};
    case 3: return {Pick(random, {"example.com", "/relative", "", "?q", "#f", "h"}) + Path(random)};
    default: return {"\xC3\xA9x" + Pick(random, {"://h/", ":x"}), 0, true};
  }
}

TEST(UriAgainstSystemCracker, AgreesOnGeneratedUrls) {
  Random random(20261207);
  Tally tally{};
  for (int i = 0; i < 1000; ++i) {
    const int kind = random.Below(20);
    ++tally[Compare(kind < 12   ? Hierarchical(random)
                    : kind < 15 ? FileUrl(random)
                    : kind < 18 ? Opaque(random)
                                : Broken(random))];
  }
  // No disagreement, and the corpus reaches both sides of the comparison.
  EXPECT_EQ(tally[kDisagree], 0);
  EXPECT_TRUE(tally[kAgreeFully] > 600 && tally[kBothRefuse] > 40 && tally[kWeRefuseKnown] > 20)
      << tally[kAgreeFully] << " agree, " << tally[kBothRefuse] << " refused by both, " << tally[kWeRefuseKnown]
      << " refused by us only";
}

}  // namespace
}  // namespace vellumark
