#pragma once

#include <QString>

namespace dbf {

// A single-byte code page of DBF text: bytes to Unicode.
struct CodePage
{
    int number;                  // 437, 850, 1252
    const char16_t *upperHalf;   // characters of the bytes 128-255

    QString decode(const char *bytes, qsizetype size) const;
};

// The code page a table's header marks (its byte 29): 0x01 DOS 437, 0x02 DOS 850, 0x03 and
// 0x57-0x59 Windows 1252; an unmarked table (0x00) is read as Windows 1252. nullptr for
// a code page this reader does not know.
const CodePage *codePageForMark(unsigned char mark);

} // namespace dbf
