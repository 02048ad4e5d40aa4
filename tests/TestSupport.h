#pragma once
// Small helpers shared by the tests.

#include <QString>
#include <functional>

// Processes events until the condition holds or the timeout passes; returns the
// condition's last value.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The repository's root folder, for reading assets.
QString SourcePath(const QString& relative);
