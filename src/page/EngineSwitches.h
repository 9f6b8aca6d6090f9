#pragma once

namespace page {

// The web engine reads its switches once, when it starts, from QTWEBENGINE_CHROMIUM_FLAGS.
// These add to that variable, so they must run before the first web engine object is made.

// Software rendering everywhere, without probing for a GPU: a background needs none, and the
// probe costs start-up time and fails where there is none.
void ChooseSoftwareRendering();

// Nothing a page does reaches the network. The request interceptor sees only URL loads; these
// close what it cannot see:
// - WebRTC may send no UDP at all (its STUN and peer packets, sent straight from sockets);
// - every host name and address the engine's network service would connect to, for WebRTC's
//   relays over TCP, WebSockets and WebTransport's QUIC among them, resolves to nothing, so
//   no connection is ever opened;
// - WebRTC's multicast DNS responder, which joins a multicast group, is not started.
// They are appended after the user's own switches: the engine takes the last value of a switch
// named twice, so these win.
void KeepPagesOffTheNetwork();

}  // namespace page
