#pragma once

#include <QUrl>

// The rule every address of the update service must meet, the version link,
// the installer and signature addresses and each redirect target alike: https,
// or plain http only to a loopback address (127.0.0.0/8, ::1). Host names are
// not resolved, so "localhost" counts as a remote host (isHttpsOrLoopback).
namespace UpdateAddress {

bool isPermitted(const QUrl &url);

// A redirect from `from` to `to` (resolved against `from` when relative): the
// target must be permitted and the step must not leave https for http.
bool isPermittedRedirect(const QUrl &from, const QUrl &to);

} // namespace UpdateAddress
