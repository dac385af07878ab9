#pragma once

#include <QUrl>

// The rule every address of a web service the program talks to meets (the
// update service, the video provider): https, or plain http only to a loopback
// address (127.0.0.0/8, ::1) for a local stand-in. Host names are not
// resolved, so "localhost" counts as a remote host. An invalid or relative
// address, or one without a host, is refused.
bool isHttpsOrLoopback(const QUrl &url);
