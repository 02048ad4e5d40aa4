#pragma once
// Small helpers shared by the tests.

#include <QString>
#include <functional>

// Processes events until the condition holds or the timeout passes; returns the
// condition's last value.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Lets every event posted so far be handled: waits until an event posted behind them
// has run. Returns false if it did not run in time.
bool WaitForPostedEvents(int timeoutMs = 5000);

// The repository's root folder, for reading assets.
QString SourcePath(const QString& relative);
