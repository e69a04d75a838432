#pragma once

#include <QString>
#include <functional>

class DateBox;

// The check of a voucher's date box on leaving it, the same on every voucher screen: an
// empty box passes; a day outside the working month is told as "Range Tanggal harus
// diantara : 01/03/2017 s/d 31/03/2017" (after a line naming what was typed when it is no
// day at all), the box goes back to the first of the month and the check fails (the focus
// stays). `tell` shows the message with the screen's own title.
bool checkVoucherDate(DateBox &box, const std::function<void(const QString &)> &tell);
