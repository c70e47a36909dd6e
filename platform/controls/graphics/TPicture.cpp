// TPicture. Layer: platform/controls.
#include "platform/controls/graphics/TPicture.h"

#include "platform/classes/streaming/TFiler.h"
#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TIcon.h"

#include <QFileInfo>

// Owns a single graphic and exchanges it as a whole. Setters, loaders and the reader of "Data"
// build the new object first and hand it to Replace, which deletes the old one; they then call
// Changed to tell listeners. A pointer got from Graphic, Bitmap or Icon is therefore dead after
// the next exchange.
TPicture::~TPicture() { delete FGraphic; }

// Takes ownership, so the graphic must be on the heap. It stays silent, which leaves the caller to
// run Changed once the exchange is complete.
void TPicture::Replace(TGraphic* graphic)
{
    if (graphic == FGraphic)
        return;
    delete FGraphic;
    FGraphic = graphic;
    if (FGraphic) {
        FGraphic->setParent(this);
        // Edits made directly on the graphic come back through GraphicChanged and are passed on as
        // the picture's own change.
        FGraphic->FOnChange = TMethod(this, "GraphicChanged");
    }
}

void TPicture::Changed() { FOnChange(static_cast<TObject*>(this)); }

void TPicture::GraphicChanged(TObject*) { Changed(); }

void TPicture::SetGraphic(TGraphic* graphic)
{
    if (graphic == FGraphic)
        return;
    TGraphic* copy = nullptr;
    if (graphic) {
        copy = TGraphic::CreateByClassName(graphic->ClassName());
        if (!copy)
            throw EInvalidGraphic(
                QStringLiteral("Unsupported graphic class %1").arg(graphic->ClassName()));
        // The copy is filled before Replace attaches the handler, so listeners hear of one change,
        // from Changed below.
        copy->Assign(graphic);
    }
    Replace(copy);
    Changed();
}

// Reading can alter the picture: another kind of graphic is deleted without converting its pixels,
// and OnChange fires. The picture keeps ownership of the result.
TBitmap* TPicture::Bitmap()
{
    auto* bitmap = qobject_cast<TBitmap*>(FGraphic);
    if (!bitmap) {
        bitmap = new TBitmap;
        Replace(bitmap);
        Changed();
    }
    return bitmap;
}

void TPicture::SetBitmap(TBitmap* bitmap) { SetGraphic(bitmap); }

TIcon* TPicture::Icon()
{
    auto* icon = qobject_cast<TIcon*>(FGraphic);
    if (!icon) {
        icon = new TIcon;
        Replace(icon);
        Changed();
    }
    return icon;
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }

int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

bool TPicture::Empty() const { return !FGraphic || FGraphic->Empty(); }

void TPicture::LoadFromFile(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix();
    TGraphic* graphic = TGraphic::CreateByExtension(ext);
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    // Loading finishes before Replace runs, so a failed load leaves the current graphic in place.
    try {
        graphic->LoadFromFile(fileName);
    } catch (...) {
        delete graphic;
        throw;
    }
    Replace(graphic);
    Changed();
}

void TPicture::SaveToFile(const QString& fileName) const
{
    if (FGraphic)
        FGraphic->SaveToFile(fileName);
}

void TPicture::ReadData(const QByteArray& data)
{
    if (data.isEmpty()) {
        Replace(nullptr);
        Changed();
        return;
    }
    // The cast keeps lengths of 128 and more from turning negative where char is signed. For
    // "TBitmap" the byte is 7, the name fills bytes 1 to 7 and the graphic's data starts at byte
    // 8.
    const int nameLength = quint8(data.at(0));
    if (data.size() < 1 + nameLength)
        throw EInvalidGraphic(QStringLiteral("Invalid picture data"));
    const QString className = QString::fromLatin1(data.mid(1, nameLength));
    TGraphic* graphic = TGraphic::CreateByClassName(className);
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unsupported graphic class %1").arg(className));
    try {
        graphic->ReadData(data.mid(1 + nameLength));
    } catch (...) {
        delete graphic;
        throw;
    }
    Replace(graphic);
    Changed();
}

QByteArray TPicture::WriteData() const
{
    if (!FGraphic)
        return QByteArray();
    const QByteArray name = FGraphic->ClassName().toLatin1();
    QByteArray out;
    out.append(char(quint8(name.size())));
    out.append(name);
    out.append(FGraphic->WriteData());
    return out;
}

void TPicture::Assign(TPersistent* source)
{
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* p = qobject_cast<TPicture*>(source)) {
        SetGraphic(p->Graphic());
        return;
    }
    if (auto* g = qobject_cast<TGraphic*>(source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(source);
}

// An empty picture passes null on, which a TRasterGraphic takes as an order to drop its image.
void TPicture::AssignTo(TPersistent* dest)
{
    if (auto* g = qobject_cast<TGraphic*>(dest)) {
        g->Assign(FGraphic);
        return;
    }
    TPersistent::AssignTo(dest);
}

void TPicture::DefineProperties(TFiler* filer)
{
    bool hasData = FGraphic != nullptr;
    if (auto* ancestor = qobject_cast<TPicture*>(filer->Ancestor())) {
        // With a graphic missing on either side, the pointers differ unless both are null. A
        // picture emptied over a filled ancestor is thus written, as empty bytes that ReadData
        // turns back into no graphic.
        if (!ancestor->FGraphic || !FGraphic)
            hasData = ancestor->FGraphic != FGraphic;
        else
            hasData = !FGraphic->Equals(ancestor->FGraphic);
    }
    filer->DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& data) { ReadData(data); },
        [this]() { return WriteData(); }, hasData);
}
