#pragma once

#include <QSettings>

// The settings files' format: INI, but a value reads back exactly as it stands after the
// "=" (blanks at its ends aside), so that a file edited by hand keeps a password such as
// ab,cd or ab;cd whole. Qt's own INI format reads "ab,cd" as a list and cuts "ab;cd" at
// the ";". A value written with blanks at its ends, a leading double quote or a control
// character is written between double quotes with \" \\ \n \r \t escapes, which the reader
// undoes; so is a quoted value written by Qt's format. Lines starting with ";" or "#" are
// comments; keys outside a [group] belong to [General].
QSettings::Format plainIniFormat();
