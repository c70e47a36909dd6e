object RPBaseFmt: TRPBaseFmt
  Left = 0
  Top = 0
  Caption = 'RPBaseFmt'
  Width = 851
  Height = 612
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '細明體'
  Font.Style = []
  OldCreateOrder = False
  Scaled = False
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 12
  object QuickRep1: TQuickRep
    Left = 16
    Top = 16
    Width = 794
    Height = 1123
    DataSet = urADODataSet1
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = '細明體'
    Font.Style = []
    Functions.Strings = (
      'PAGENUMBER'
      'COLUMNNUMBER'
      'REPORTTITLE')
    Functions.DATA = (
      '0'
      '0'
      #39#39)
    BeforePrint = QuickRep1BeforePrint
    OnPreview = QuickRep1Preview
    Options = [FirstPageHeader, LastPageFooter]
    Page.Columns = 1
    Page.Orientation = poPortrait
    Page.PaperSize = A4
    Page.Values = (
      100.000000000000000000
      2970.000000000000000000
      100.000000000000000000
      2100.000000000000000000
      100.000000000000000000
      100.000000000000000000
      0.000000000000000000)
    PrinterSettings.Copies = 1
    PrinterSettings.OutputBin = Auto
    PrinterSettings.Duplex = False
    PrinterSettings.FirstPage = 0
    PrinterSettings.LastPage = 0
    PrintIfEmpty = True
    PrintPicture = True
    Units = MM
    Zoom = 100
  end
  object urADODataSet1: TurADODataSet
    CursorType = ctStatic
    LockType = ltBatchOptimistic
    Left = 24
    Top = 8
  end
  object QRRTFFilter1: TQRRTFFilter
    Left = 56
    Top = 8
  end
  object QRExcelFilter1: TQRExcelFilter
    Left = 88
    Top = 8
  end
  object QRTextFilter1: TQRTextFilter
    Left = 120
    Top = 8
  end
  object QRHTMLFilter1: TQRHTMLFilter
    Left = 152
    Top = 8
  end
end
