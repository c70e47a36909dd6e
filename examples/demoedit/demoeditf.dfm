inherited frmDemoEdit: TfrmDemoEdit
  Left = 200
  Top = 120
  Width = 560
  Height = 360
  Caption = '示範訂單維護'
  object grdMaster: TurDBGrid
    Left = 8
    Top = 8
    Width = 536
    Height = 270
    DataSource = dsMaster
    TabOrder = 0
  end
  object btnAdd: TButton
    Left = 376
    Top = 290
    Width = 80
    Height = 25
    Caption = '新增'
    TabOrder = 1
    OnClick = btnAddClick
  end
  object btnSave: TButton
    Left = 464
    Top = 290
    Width = 80
    Height = 25
    Caption = '存檔'
    TabOrder = 2
    OnClick = btnSaveClick
  end
  object dsMaster: TDataSource
    Left = 16
    Top = 288
  end
end
