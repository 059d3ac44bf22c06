#pragma once

#include <QLoggingCategory>

// The radio link's log ("zev.funk"): answers and replies that were not taken, and why. It names
// codes, statuses and lengths only, never a frame's data (codes, keys, templates).
Q_DECLARE_LOGGING_CATEGORY(zevFunk)
