inherited fmtbfax07: Tfmtbfax07
  inherited QuickRep1: TQuickRep
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = '新細明體'
    Font.Style = []
    Page.Columns = 1
    Page.Orientation = poPortrait
    Page.PaperSize = Custom
    Page.Values = (
      0
      1000
      0
      2100
      100
      100
      0)
    Units = MM
    BeforePrint = QuickRep1BeforePrint
    object PageHeaderBand1: TQRBand
      Color = clWhite
      Size.Values = (
        235
        1900)
      BandType = rbPageHeader
      BeforePrint = PageHeaderBand1BeforePrint
      object qrlReverData: TQRLabel
        Size.Values = (
          217
          159
          11
          1635)
        Alignment = taLeftJustify
        AutoSize = False
        AutoStretch = True
        Caption = 'qrlReverData'
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Color = clWindowText
        Font.Height = -21
        Font.Name = '新細明體'
        Font.Style = []
        ParentFont = False
        Transparent = True
        WordWrap = True
        OnPrint = qrlReverDataPrint
      end
    end
    object DetailBand1: TQRBand
      Size.Values = (
        196
        1900)
      BandType = rbDetail
      ForceNewPage = True
      object qrlIQB009: TQRLabel
        Size.Values = (
          64
          159
          5
          1635)
        Alignment = taLeftJustify
        AutoSize = False
        AutoStretch = True
        Caption = 'qrlIQB009'
        Transparent = True
        WordWrap = True
      end
      object QRLabel1: TQRLabel
        Size.Values = (
          64
          159
          66
          125)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '內容'
        Transparent = True
        WordWrap = True
      end
      object QRMemo: TQRMemo
        Size.Values = (
          64
          267
          119
          1527)
        Alignment = taLeftJustify
        AutoStretch = True
        Transparent = True
        WordWrap = True
      end
    end
    object ChildBand1: TQRChildBand
      Size.Values = (
        286
        1900)
      ParentBand = DetailBand1
      object QRLabel2: TQRLabel
        Size.Values = (
          64
          159
          5
          180)
        Alignment = taLeftJustify
        AutoSize = False
        Caption = '寄件者'
        Transparent = True
        WordWrap = True
      end
      object qrlBAA: TQRLabel
        Size.Values = (
          64
          267
          63.5
          1527)
        Alignment = taLeftJustify
        AutoSize = False
        AutoStretch = True
        Caption = '寄件者'
        Transparent = True
        WordWrap = True
      end
    end
  end
end
