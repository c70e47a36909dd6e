// Reads a fax document back for the writer's tests: the tags of every page through libtiff,
// the decoded lines, and what the outside reader tiffinfo says of the file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct TFaxFilePage {
    int Width = 0;
    int Height = 0;
    int Compression = 0;
    int Photometric = 0;
    int FillOrder = 0;
    int BitsPerSample = 0;
    int SubfileType = 0;
    int RowsPerStrip = 0;
    int Strips = 0;
    int ResolutionUnit = 0;
    float XResolution = 0;
    float YResolution = 0;
    quint32 Group3Options = 0;
    int PageNumber = -1;
    int PageTotal = -1;
    int CleanFaxData = -1;
    qint64 BadFaxLines = -1;
    QByteArray Bits; // Height lines of 216 bytes, 1 = black, first dot in the top bit
};

namespace FaxFileReader {
// Every page of the file; empty with *error set when libtiff cannot read it.
QList<TFaxFilePage> Read(const QString& fileName, QString* error);
// tiffinfo -D (reads and decodes every page) with its output and errors; empty when the
// program is not installed (*error then says so).
QString TiffInfo(const QString& fileName, QString* error);
}
