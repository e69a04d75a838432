#pragma once

#include <QString>

// What a voucher screen says when its save finds the work row of one of its items gone:
// another program saved or deleted the item since the screen loaded it.
inline QString itemsTakenMeanwhileText()
{
    return QStringLiteral("Data jurnal sudah disimpan atau dihapus oleh user lain.\r\n"
                          "Tidak ada yang disimpan, periksa data yang tampil ....!");
}
