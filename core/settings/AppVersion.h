#pragma once

#include <QString>

#include "Version.h"

// "major.minor.0.revision", plain decimal ("1.0.0.19").
QString VersionText(int major = kVersionMajor, int minor = kVersionMinor,
                    int revision = kVersionRevision);

// True when latest, as the directory stores it ("1.0.0.20", "1.0.0.020"),
// is newer than the given version. Fields compare as numbers; an empty or
// unreadable text is never newer.
bool IsNewerVersion(const QString &latest, int major = kVersionMajor,
                    int minor = kVersionMinor, int revision = kVersionRevision);
