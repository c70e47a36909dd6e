object fraToolbar: TfraToolbar
  Left = 0
  Top = 0
  Width = 575
  Height = 61
  TabOrder = 0
end
