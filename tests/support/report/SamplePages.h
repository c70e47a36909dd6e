// A small report of two fax-like pages for the export and page-file tests.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QStringList>

namespace SamplePages {
// The font of every text: the layouts' Ming face at 16 points.
TPageFont Ming();
// Two pages of 210 x 120 mm: a subject line, a two-line content memo, a sender block, a frame,
// a rule and a band colour. Page n (1, 2) names "客戶 n".
void Fill(TQRPageStore& store);
// The texts every page holds, and the per-page ones.
QStringList CommonTexts();
QString CustomerText(int page);
}
