// TQRImage and TQRDBImage: a picture on a band, the layout's own (Picture) or a picture field of
// the current row. Stretch fills the control's rectangle; Center centres the picture in it.
// Layer: platform/report.
#pragma once

#include "platform/controls/graphics/TPicture.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/report/printables/TQRPrintable.h"

#include <QImage>

class TQRImage : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    Q_INVOKABLE explicit TQRImage(TComponent* owner = nullptr);

    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v) { FAutoSize = v; }

    // The picture as an image (empty when there is none or it is not made of pixels).
    virtual QImage PrintImage(const TQRPrintContext& context) const;
    void Print(TQRPrintContext& context) override;

    // The page store's picture flags for Stretch and Center.
    quint8 ImageFlags() const;
    // An image of a picture's graphic.
    static QImage ImageOf(const TPicture* picture);

protected:
    void PaintContent(QPainter& painter, const QRect& rect) override;

private:
    Q_INVOKABLE void PictureChanged(TObject* sender);
    TPicture* FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FAutoSize = false;
};

class TQRDBImage : public TQRImage {
    Q_OBJECT
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    Q_INVOKABLE explicit TQRDBImage(TComponent* owner = nullptr)
        : TQRImage(owner)
    {
    }

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    QString DataField() const { return FDataField; }
    void SetDataField(const QString& v) { FDataField = v; }

    // The picture field's bytes of the current row as an image.
    QImage PrintImage(const TQRPrintContext& context) const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
    QString FDataField;
};
