// The picture library's export. Layer: peers/bmptofile.
//
// BMPToFile(bitmap, format, name, size): writes the picture as format 1 JPEG (".jpg") or 2 GIF
// (".gif") under the name in the buffer (UTF-8, NUL-terminated, without extension), puts the
// name of the file written back into the buffer and answers 0; any failure answers a non-zero
// code and leaves no file. The buffer holds `size` characters (256 from the report form): it is
// 4 x size bytes long, room for that many characters in UTF-8, and a name it cannot hold with
// its extension fails.
#pragma once

class QImage;

namespace BmpToFileResult {
constexpr int Success = 0;
constexpr int BadArguments = 1;
constexpr int UnknownFormat = 2;
constexpr int NameTooLong = 3;
constexpr int WriteFailed = 4;
}

extern "C" __attribute__((visibility("default"))) int BMPToFile(
    const QImage* bitmap, int format, char* fileName, int size);

using TBMPToFile = int (*)(const QImage* bitmap, int format, char* fileName, int size);
