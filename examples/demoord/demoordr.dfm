inherited fmtDemoOrd: TfmtDemoOrd
  Caption = 'fmtDemoOrd'
  inherited QuickRep1: TQuickRep
    BeforePrint = QuickRep1BeforePrint
    object PageHeaderBand1: TQRBand
      Size.Values = (
        200
        1900)
      BandType = rbPageHeader
      BeforePrint = PageHeaderBand1BeforePrint
      object qrlTitle: TQRLabel
        Size.Values = (
          70
          0
          20
          1900)
        Alignment = taCenter
        AutoSize = False
        Caption = '示範訂單明細表'
        Transparent = True
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Height = -21
        Font.Name = '細明體'
        Font.Style = [fsBold]
        ParentFont = False
      end
      object qrlCompany: TQRLabel
        Size.Values = (
          50
          0
          120
          1200)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = 'qrlCompany'
        Transparent = True
      end
      object qrsPage: TQRSysData
        Size.Values = (
          50
          1500
          120
          400)
        Alignment = taRightJustify
        AutoSize = False
        Data = qrsPageNumber
        Text = '頁次：'
        Transparent = True
      end
    end
    object ColumnHeaderBand1: TQRBand
      Size.Values = (
        60
        1900)
      Frame.DrawBottom = True
      BandType = rbColumnHeader
      object qrlORD001: TQRLabel
        Size.Values = (
          50
          0
          5
          300)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '訂單編號'
        Transparent = True
      end
      object qrlORD002: TQRLabel
        Size.Values = (
          50
          320
          5
          200)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '日期'
        Transparent = True
      end
      object qrlORD004: TQRLabel
        Size.Values = (
          50
          540
          5
          760)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '品名'
        Transparent = True
      end
      object qrlORD005: TQRLabel
        Size.Values = (
          50
          1320
          5
          200)
        Alignment = taRightJustify
        AutoSize = False
        Caption = '數量'
        Transparent = True
      end
      object qrlORD006: TQRLabel
        Size.Values = (
          50
          1540
          5
          360)
        Alignment = taRightJustify
        AutoSize = False
        Caption = '金額'
        Transparent = True
      end
    end
    object QRGroup1: TQRGroup
      Size.Values = (
        70
        1900)
      Expression = 'ORD003'
      ForceNewPage = True
      AfterPrint = QRGroup1AfterPrint
      object qrlCustomer: TQRLabel
        Size.Values = (
          50
          0
          10
          200)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '客戶：'
        Transparent = True
      end
      object qrdORD003: TQRDBText
        Size.Values = (
          50
          200
          10
          260)
        Alignment = taLeftJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD003'
        Transparent = True
        Font.Color = clBlue
        Font.Style = [fsUnderline]
        ParentFont = False
      end
      object qrdDFA002: TQRDBText
        Size.Values = (
          50
          480
          10
          800)
        Alignment = taLeftJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'DFA002'
        Transparent = True
      end
    end
    object DetailBand1: TQRBand
      Size.Values = (
        55
        1900)
      BandType = rbDetail
      object qrdORD001: TQRDBText
        Size.Values = (
          50
          0
          2
          300)
        Alignment = taLeftJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD001'
        Transparent = True
      end
      object qrdORD002: TQRDBText
        Size.Values = (
          50
          320
          2
          200)
        Alignment = taLeftJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD002'
        Transparent = True
      end
      object qrdORD004: TQRDBText
        Size.Values = (
          50
          540
          2
          760)
        Alignment = taLeftJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD004'
        Transparent = True
      end
      object qrdORD005: TQRDBText
        Size.Values = (
          50
          1320
          2
          200)
        Alignment = taRightJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD005'
        Transparent = True
      end
      object qrdORD006: TQRDBText
        Size.Values = (
          50
          1540
          2
          360)
        Alignment = taRightJustify
        AutoSize = False
        DataSet = urADODataSet1
        DataField = 'ORD006'
        Transparent = True
        Mask = '#,##0'
      end
    end
  end
end
