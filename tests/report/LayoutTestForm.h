// A report form of the engine for the layout store's tests: a report with a band, labels, a data
// text, a memo with lines, a shape, an image with a picture and a background picture, made by its
// constructor as a form reads its description. Its creation loads the addition file named by
// AdditionFile, as the report form base does.
#pragma once

#include "platform/classes/TStrings.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TPicture.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRShape.h"
#include "report/SaveLoadForm.h"

#include <QImage>

class TLayoutTestForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLayoutTestForm(TComponent* owner = nullptr)
        : TForm(owner)
    {
        SetBounds(10, 20, 800, 600);
        SetCaption(QStringLiteral("版面測試"));
        QuickRep1 = new TQuickRep(this);
        QuickRep1->SetName(QStringLiteral("QuickRep1"));
        QuickRep1->SetParent(this);
        QuickRep1->Picture()->Bitmap()->SetImage(Picture(Qt::yellow));
        PageHeaderBand1 = new TQRBand(this);
        PageHeaderBand1->SetName(QStringLiteral("PageHeaderBand1"));
        PageHeaderBand1->SetParent(QuickRep1);
        PageHeaderBand1->SetBounds(38, 38, 718, 120);
        QRLabel1 = Make<TQRLabel>(QStringLiteral("QRLabel1"));
        QRLabel1->SetCaption(QStringLiteral("客戶名稱"));
        QRDBText1 = Make<TQRDBText>(QStringLiteral("QRDBText1"));
        QRMemo1 = Make<TQRMemo>(QStringLiteral("QRMemo1"));
        QRMemo1->Lines()->SetText(QStringLiteral("第一行\r\n第二行"));
        QRShape1 = Make<TQRShape>(QStringLiteral("QRShape1"));
        QRImage1 = Make<TQRImage>(QStringLiteral("QRImage1"));
        QRImage1->Picture()->Bitmap()->SetImage(Picture(Qt::blue));
        DataSource1 = new TDataSource(this);
        DataSource1->SetName(QStringLiteral("DataSource1"));
        Added = new TStringList(this);
    }

    void AfterConstruction() override
    {
        TForm::AfterConstruction();
        if (!AdditionFile.isEmpty())
            SaveLoadForm::LoadAdditionInfo(this, Added, AdditionFile, CustomQuery);
    }

    static QImage Picture(Qt::GlobalColor color)
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(color);
        image.setPixel(1, 1, qRgb(200, 10, 30));
        return image;
    }

    // The addition file every new instance loads while it is created.
    static inline QString AdditionFile;

    TQuickRep* QuickRep1;
    TQRBand* PageHeaderBand1;
    TQRLabel* QRLabel1;
    TQRDBText* QRDBText1;
    TQRMemo* QRMemo1;
    TQRShape* QRShape1;
    TQRImage* QRImage1;
    TDataSource* DataSource1;
    TStringList* Added;
    QString CustomQuery;

private:
    template <class T> T* Make(const QString& name)
    {
        T* control = new T(this);
        control->SetName(name);
        control->SetParent(PageHeaderBand1);
        control->SetBounds(10 + 60 * int(PageHeaderBand1->ControlCount()), 8, 50, 17);
        return control;
    }
};
