inherited optBfax07: ToptBfax07
  BorderStyle = bsSingle
  Caption = '整批傳真'
  ClientHeight = 493
  ClientWidth = 514
  inherited pnlToolbar: TPanel
    Width = 514
    Height = 4
  end
  inherited pgPageCtrl: TurPageControl
    Top = 4
    Width = 514
    Height = 489
    inherited tbsBase: TTabSheet
      inherited pnlFixStyle: TPanel
        Top = 442
        Width = 506
        Height = 20
      end
      inherited lblStyleName: TLabel
        Left = 405
        Top = 349
      end
      inherited cboStyleName: TComboBox
        Left = 387
        Top = 353
      end
      object Label3: TLabel
        Left = 58
        Top = 142
        Width = 36
        Height = 12
        Caption = '內容：'
      end
      object Label2: TLabel
        Left = 45
        Top = 336
        Width = 60
        Height = 12
        Caption = '寄件者資料'
      end
      object cboPrintPageHeader: TurCheckBox
        Left = 57
        Top = 8
        Width = 97
        Height = 17
        Caption = '包括封面頁'
        Checked = True
        State = cbChecked
        TabOrder = 2
        OnClick = cboPrintPageHeaderClick
      end
      object panPageHeader: TPanel
        Left = 8
        Top = 28
        Width = 472
        Height = 111
        BevelOuter = bvNone
        ParentColor = True
        TabOrder = 3
        object Label1: TLabel
          Left = 48
          Top = 1
          Width = 72
          Height = 12
          Caption = '收件人名稱：'
        end
        object cboCustName: TurCheckBox
          Left = 70
          Top = 22
          Width = 83
          Height = 17
          Caption = '客戶名稱'
          TabOrder = 0
        end
        object rgpCustName: TRadioGroup
          Left = 153
          Top = 9
          Width = 185
          Height = 34
          Columns = 2
          ItemIndex = 0
          Items.Strings = (
            '客戶全名'
            '客戶簡稱')
          TabOrder = 3
        end
        object cboIQB005: TurCheckBox
          Left = 70
          Top = 48
          Width = 97
          Height = 17
          Caption = '收件人姓名'
          TabOrder = 1
        end
        object cboIqb006: TurCheckBox
          Left = 70
          Top = 66
          Width = 97
          Height = 17
          Caption = '職稱'
          TabOrder = 2
        end
        object edSubject: TurEdit
          Left = 87
          Top = 87
          Width = 360
          Height = 20
          Caption = '主旨：'
          LabelColor = clWindowText
          LabelPosition = lpLeft
          LabelSpacing = 3
          TabOrder = 4
        end
      end
      object Memo1: TMemo
        Left = 57
        Top = 157
        Width = 400
        Height = 176
        Lines.Strings = (
          '活動性質：'
          '活動日期：'
          '活動時間：'
          '主 辦 人：'
          '主辦部門：'
          '活動主題：'
          '活動內容：')
        ScrollBars = ssVertical
        TabOrder = 4
      end
      object edBAA002: TurEdit
        Left = 132
        Top = 351
        Width = 350
        Height = 20
        Caption = '寄件者名稱：'
        LabelColor = clWindowText
        LabelPosition = lpLeft
        LabelSpacing = 3
        TabOrder = 5
      end
      object edBAA005: TurEdit
        Left = 96
        Top = 374
        Width = 190
        Height = 20
        Caption = '傳真：'
        LabelColor = clWindowText
        LabelPosition = lpLeft
        LabelSpacing = 3
        TabOrder = 6
      end
      object edBAA004: TurEdit
        Left = 96
        Top = 397
        Width = 190
        Height = 20
        Caption = '電話：'
        LabelColor = clWindowText
        LabelPosition = lpLeft
        LabelSpacing = 3
        TabOrder = 7
      end
      object btnPreView: TBitBtn
        Left = 265
        Top = 427
        Width = 75
        Height = 25
        Caption = '預覽'
        TabOrder = 8
        OnClick = btnPreViewClick
      end
      object btnFax: TBitBtn
        Left = 340
        Top = 427
        Width = 75
        Height = 25
        Caption = '傳真'
        TabOrder = 10
        OnClick = btnFaxClick
      end
      object btnClose: TBitBtn
        Left = 415
        Top = 427
        Width = 75
        Height = 25
        Caption = '離開'
        TabOrder = 9
        OnClick = btnCloseClick
      end
    end
  end
end
