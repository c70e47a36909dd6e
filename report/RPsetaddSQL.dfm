object frmSetSQL: TfrmSetSQL
  Left = 200
  Top = 120
  Width = 628
  Height = 480
  Caption = '自訂SQL'
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 12
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 620
    Height = 89
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 70
      Width = 600
      Height = 12
      Caption = '3.自訂SQL可能會有SQL下錯等可能會有錯誤的風險,請小心使用!'
      Font.Charset = CHINESEBIG5_CHARSET
      Font.Color = clRed
      Font.Height = -12
      Font.Name = '新細明體'
      Font.Style = []
      ParentFont = False
    end
    object Memo1: TMemo
      Left = 4
      Top = 4
      Width = 612
      Height = 62
      BorderStyle = bsNone
      Color = clBtnFace
      Lines.Strings = (
        '說明：'
        '  1.為確保SQL的正確性,請盡量由[原有SQL],複製修改'
        '  2.為能維護原有報表的SQL條件能使用請在SQL中加入[/*where*/] 以便能維持'
        '    報表條件的正確性')
      ReadOnly = True
      TabOrder = 0
    end
  end
  object pcSQL: TPageControl
    Left = 0
    Top = 89
    Width = 620
    Height = 324
    ActivePage = tsAddSQL
    Align = alClient
    TabOrder = 1
    object tsOrgSQL: TTabSheet
      Caption = '原有SQL'
      object memOrgSQL: TMemo
        Left = 0
        Top = 0
        Width = 612
        Height = 297
        Align = alClient
        ReadOnly = True
        ScrollBars = ssBoth
        TabOrder = 0
      end
    end
    object tsAddSQL: TTabSheet
      Caption = '自訂SQL'
      object Splitter1: TSplitter
        Left = 0
        Top = 150
        Width = 612
        Height = 3
        Cursor = crVSplit
        Align = alTop
      end
      object memAddSQL: TMemo
        Left = 0
        Top = 0
        Width = 612
        Height = 150
        Align = alTop
        ScrollBars = ssBoth
        TabOrder = 0
      end
      object urDBGrid1: TurDBGrid
        Left = 0
        Top = 153
        Width = 612
        Height = 144
        Align = alClient
        DataSource = DataSource1
        TabOrder = 1
      end
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 413
    Width = 620
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object btnTestSQL: TButton
      Left = 8
      Top = 8
      Width = 90
      Height = 25
      Caption = '測試SQL'
      TabOrder = 0
      OnClick = btnTestSQLClick
    end
    object btnSuer: TButton
      Left = 440
      Top = 8
      Width = 80
      Height = 25
      Caption = '確定'
      ModalResult = 1
      TabOrder = 1
    end
    object btnCancel: TButton
      Left = 528
      Top = 8
      Width = 80
      Height = 25
      Cancel = True
      Caption = '取消'
      ModalResult = 2
      TabOrder = 2
    end
  end
  object urADODataSet1: TurADODataSet
    Left = 64
    Top = 200
  end
  object DataSource1: TDataSource
    DataSet = urADODataSet1
    Left = 96
    Top = 200
  end
end
