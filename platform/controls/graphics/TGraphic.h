// TGraphic: the base of pictures (bitmaps, icons, JPEG and PNG images), and the registry of
// graphic classes by name and file extension. Layer: platform/controls.
#pragma once

#include "platform/classes/TPersistent.h"

#include <QByteArray>
#include <QRect>
#include <QString>

class QIODevice;
class TCanvas;
class TGraphic;

using TGraphicFactory = TGraphic* (*)();

class TGraphic : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent STORED false)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TGraphic(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // Raises EInvalidGraphic when the file cannot be opened or read.
    virtual void LoadFromFile(const QString& fileName);
    // Written whole (a temporary file renamed into place); raises EInvalidGraphic on failure.
    virtual void SaveToFile(const QString& fileName) const;
    virtual void LoadFromStream(QIODevice* stream) = 0;
    virtual void SaveToStream(QIODevice* stream) const = 0;
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray SaveToBytes() const;
    // The bytes a component text keeps for the graphic (after the class name in Picture.Data;
    // the whole of Glyph.Data): the graphic's stream, with its length first for bitmaps.
    virtual void ReadData(const QByteArray& data) { LoadFromBytes(data); }
    virtual QByteArray WriteData() const { return SaveToBytes(); }
    // The file extension (without the dot) that SaveToFile writes by default.
    virtual QString DefaultExtension() const = 0;

    // Component texts keep the graphic as the binary property "Data" (Glyph.Data).
    void DefineProperties(TFiler* filer) override;
    // Whether both hold the same picture.
    virtual bool Equals(const TGraphic* other) const;

    // Draws the graphic stretched into the rectangle of the canvas.
    virtual void Draw(TCanvas* canvas, const QRect& rect) const = 0;

    // Graphic classes by class name ("TBitmap") and by file extension ("bmp").
    static void RegisterGraphicClass(const QString& className, const QStringList& extensions,
        const QString& description, TGraphicFactory factory);
    static TGraphic* CreateByClassName(const QString& className);
    static TGraphic* CreateByExtension(const QString& extension);
    // The filter text of every registered format for file dialogs ("All
    // (*.bmp;*.ico)|*.bmp;*.ico|...").
    static QString GraphicFilter();

    TMethod FOnChange;

protected:
    virtual void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
};

// Registers the built-in graphic classes (bitmap, icon, JPEG, PNG) once.
void RegisterGraphicClasses();
