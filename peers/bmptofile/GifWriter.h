// GIF files from pictures, through giflib: at most 256 colours, the picture's own colours when it
// has no more, else a fixed 6 x 7 x 6 colour cube. Layer: peers/bmptofile.
#pragma once

#include <QByteArray>
#include <QImage>

// The GIF file of the picture; empty on failure.
QByteArray EncodeGif(const QImage& image);
