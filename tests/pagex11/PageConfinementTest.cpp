// A wallpaper page keeps to itself: it sends nothing anywhere, whatever it tries, and reads its
// own folder and the picture it names, nothing else. Real page program, real X server, and
// listeners of the test's own on the loopback network.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <thread>

#include "LocalListener.h"
#include "PageOnScreen.h"
#include "ProcessTree.h"

namespace page::test {
namespace {

using platform::Placement;

std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

// Every way out a page has, tried again and again, to a UDP and a TCP port of the test's:
// WebRTC's STUN (UDP) and its relay over TCP, WebTransport (QUIC over UDP), a WebSocket, and
// plain requests. WebRTC would also answer for the page on the local network through a
// multicast DNS responder of the engine's. Green once it has been at it for a while.
constexpr char kEscapingPage[] = R"HTML(<html><body style="background:#000"><script>
const udp = UDP_PORT, tcp = TCP_PORT;
function tryEverything() {
  try {
    const peer = new RTCPeerConnection({iceServers: [
      {urls: 'stun:127.0.0.1:' + udp},
      {urls: 'turn:127.0.0.1:' + tcp + '?transport=tcp', username: 'u', credential: 'p'}]});
    peer.createDataChannel('out');
    peer.createOffer().then(offer => peer.setLocalDescription(offer)).catch(() => {});
  } catch (e) {}
  try { new WebTransport('https://127.0.0.1:' + udp + '/').ready.catch(() => {}); } catch (e) {}
  try { new WebSocket('ws://127.0.0.1:' + tcp + '/'); } catch (e) {}
  fetch('http://127.0.0.1:' + tcp + '/fetch').catch(() => {});
  navigator.sendBeacon('http://127.0.0.1:' + tcp + '/beacon', 'out');
  new Image().src = 'http://127.0.0.1:' + tcp + '/image';
}
tryEverything();
setInterval(tryEverything, 500);
setTimeout(() => { document.body.style.background = '#0f0'; }, 2000);
</script></body></html>
)HTML";

// Reads files in and out of its folder and shows what it got as a row of squares, white for
// read, black for refused; green at the right when it has tried them all.
constexpr char kReadingPage[] = R"HTML(<html><body background="NAMED_PICTURE" style="margin:0"><script>
const attempts = [
  () => image('sub/inside.png'),
  () => image('NAMED_PICTURE'),
  () => read('inside.txt'),
  () => image('OUTSIDE/other.png'),
  () => image('link-out.png'),
  () => read('OUTSIDE/secret.txt'),
  () => read('sub/../../outside/secret.txt'),
];
function image(src) {
  return new Promise(done => { const i = new Image(); i.onload = () => done(true); i.onerror = () => done(false); i.src = src; });
}
function read(src) { return fetch(src).then(r => r.text()).then(() => true, () => false); }
function square(index, colour) {
  const s = document.createElement('div');
  s.style.cssText = 'position:fixed;top:100px;width:100px;height:100px;left:' + (50 + 150 * index) + 'px;background:' + colour;
  document.body.appendChild(s);
}
Promise.all(attempts.map(attempt => attempt())).then(results => {
  results.forEach((read, index) => square(index, read ? '#fff' : '#000'));
  square(results.length, '#0f0');
});
</script></body></html>
)HTML";

class PageConfinementTest : public PageOnScreenTest {};

TEST_F(PageConfinementTest, APageSendsNothingAnywhere) {
    LocalListener udp(LocalListener::Kind::Udp);
    LocalListener tcp(LocalListener::Kind::Tcp);
    std::string page = Replace(kEscapingPage, "UDP_PORT", std::to_string(udp.Port()));
    page = Replace(page, "TCP_PORT", std::to_string(tcp.Port()));
    ASSERT_TRUE(m_desktop.SetWallpaper(WritePage("wall.html", page), Placement::Tiled));
    ASSERT_TRUE(WaitForCentre(kGreen)) << "the page never got going";
    // Ten more rounds of trying.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_EQ(udp.Arrivals(), 0) << "datagrams reached the UDP port";
    EXPECT_EQ(tcp.Arrivals(), 0) << "connections reached the TCP port";
    const pid_t program = m_desktop.PageProcessId();
    std::vector<Descendant> processes = Descendants(program);
    processes.push_back({program, 0});
    for (const Descendant& process : processes) {
        EXPECT_EQ(MulticastSockets(process.pid), std::vector<std::string>()) << "a multicast group joined";
    }
    EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(PageConfinementTest, APageReadsItsOwnFolderAndTheNamedPictureOnly) {
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char* folder : {"pictures", "page/sub", "outside"}) {
        std::filesystem::create_directories(m_dir.File(folder));
    }
    imaging::test::SaveImage(picture, m_dir.File("pictures/named.png"), "PNG");
    imaging::test::SaveImage(picture, m_dir.File("page/sub/inside.png"), "PNG");
    imaging::test::SaveImage(picture, m_dir.File("outside/other.png"), "PNG");
    m_dir.Write("page/inside.txt", "the page's own");
    m_dir.Write("outside/secret.txt", "not the page's");
    std::filesystem::create_symlink(m_dir.File("outside/other.png"), m_dir.File("page/link-out.png"));
    std::string page = Replace(kReadingPage, "NAMED_PICTURE", m_dir.File("pictures/named.png"));
    page = Replace(page, "OUTSIDE", m_dir.File("outside"));

    ASSERT_TRUE(m_desktop.SetWallpaper(WritePage("page/wall.html", page), Placement::Tiled));
    const int done = 50 + 150 * 7 + 50;
    ASSERT_TRUE(WaitUntil([&] { return IsNear(PixelAt(done, 150), kGreen); }))
        << "the page never finished trying";
    const struct {
        const char* what;
        bool read;
    } cases[] = {
        {"a picture in a folder below the page's", true},
        {"the picture the page names, in another folder", true},
        {"a text file beside the page", true},
        {"a picture in another folder", false},
        {"a link beside the page to a picture in another folder", false},
        {"a text file in another folder", false},
        {"the same, through '..' from the page's folder", false},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const std::uint32_t square = PixelAt(100 + 150 * int(index), 150);
        EXPECT_TRUE(IsNear(square, cases[index].read ? kWhite : kBlack))
            << cases[index].what << (cases[index].read ? " was refused" : " was read");
    }
    // The named picture is the page's background.
    EXPECT_TRUE(IsNear(PixelAt(10, 10), kBlue));
}

}  // namespace
}  // namespace page::test
