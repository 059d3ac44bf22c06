/*
 * Defines the zevFunk logging category that the header declares for the radio link.
 */
#include "link/frames/Funklog.h"

Q_LOGGING_CATEGORY(zevFunk, "zev.funk")
