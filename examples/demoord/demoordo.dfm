inherited optDemoOrd: ToptDemoOrd
  Caption = '示範訂單明細表'
  inherited pgPageCtrl: TurPageControl
    inherited tbsBase: TTabSheet
      object lblCustomer: TLabel
        Left = 24
        Top = 52
        Width = 48
        Height = 12
        Caption = '客戶編號'
      end
      object edtCustomer: TEdit
        Left = 84
        Top = 48
        Width = 120
        Height = 20
        TabOrder = 2
      end
      object lblCustomerNote: TLabel
        Left = 212
        Top = 52
        Width = 120
        Height = 12
        Caption = '(空白表示全部客戶)'
      end
      object chkDataView: TCheckBox
        Left = 84
        Top = 80
        Width = 160
        Height = 17
        Caption = '以資料檢視顯示'
        TabOrder = 3
      end
    end
  end
end
