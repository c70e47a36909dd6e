// TPicture: holds one graphic of any kind (bitmap, icon, JPEG, PNG), loads it by file
// extension and stores it in component texts as "Data": the class name, then the graphic's
// data. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/TGraphic.h"

class TBitmap;
class TIcon;

class TPicture : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(TGraphic* Graphic READ Graphic WRITE SetGraphic STORED false)
    Q_PROPERTY(int Width READ Width STORED false)
    Q_PROPERTY(int Height READ Height STORED false)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TPicture(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    ~TPicture() override;

    // The graphic; none for an empty picture.
    TGraphic* Graphic() const { return FGraphic; }
    // Takes a copy of the graphic (none empties the picture).
    void SetGraphic(TGraphic* graphic);
    // The graphic as a bitmap; a picture that holds another kind is replaced by an empty bitmap.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);
    TIcon* Icon();
    int Width() const;
    int Height() const;
    bool Empty() const;

    // Picks the graphic class by the file's extension; raises EInvalidGraphic for an unknown one.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    // The "Data" bytes: a length byte and the graphic's class name, then its data (empty bytes for
    // an empty picture).
    void ReadData(const QByteArray& data);
    QByteArray WriteData() const;

    void Assign(TPersistent* source) override;
    // Component texts keep the picture as the binary property "Data" (Picture.Data).
    void DefineProperties(TFiler* filer) override;

    TMethod FOnChange;

protected:
    void AssignTo(TPersistent* dest) override;

private:
    Q_INVOKABLE void GraphicChanged(TObject* sender);
    void Replace(TGraphic* graphic);
    void Changed();
    TGraphic* FGraphic = nullptr;
};
