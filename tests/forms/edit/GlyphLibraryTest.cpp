// The glyph library: pictures by name from libREZOZE.so with the bitmap file header put in front.
#include "forms/edit/GlyphLibrary.h"

#include <gtest/gtest.h>

TEST(GlyphLibrary, LoadsTheLookupPictureFromTheLibrary)
{
    ASSERT_TRUE(GlyphLibrary::Load()) << "libREZOZE.so not found beside the tests";
    EXPECT_TRUE(GlyphLibrary::FileName().endsWith(QStringLiteral("libREZOZE.so")));
    const QByteArray dib = GlyphLibrary::FindBitmapResource(QStringLiteral("bmp27"));
    ASSERT_FALSE(dib.isEmpty());
    // A header-less bitmap begins with its 40-byte information header.
    EXPECT_EQ(quint8(dib.at(0)), 40);

    const QImage glyph = GlyphLibrary::LoadGlyph(27);
    ASSERT_FALSE(glyph.isNull());
    EXPECT_EQ(glyph.size(), QSize(16, 16));
    // Olive in the lower-left corner is the colour buttons draw transparent.
    EXPECT_EQ(QColor(glyph.pixel(0, 15)), QColor(128, 128, 0));
}

TEST(GlyphLibrary, MissingOrNonPositiveIndexGivesNoPicture)
{
    EXPECT_TRUE(GlyphLibrary::LoadGlyph(999).isNull());
    EXPECT_TRUE(GlyphLibrary::LoadGlyph(0).isNull());
    EXPECT_TRUE(GlyphLibrary::LoadGlyph(-3).isNull());
}

TEST(GlyphLibrary, FileHeaderCarriesOnlyTheType)
{
    const QByteArray file = GlyphLibrary::WithFileHeader(QByteArray("xyz"));
    EXPECT_EQ(file.size(), 17);
    EXPECT_TRUE(file.startsWith("BM"));
    EXPECT_EQ(file.mid(2, 12), QByteArray(12, '\0'));
    EXPECT_TRUE(file.endsWith("xyz"));
}
