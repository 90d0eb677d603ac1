object LampForm: TForm
  Left = 100
  Top = 80
  Width = 240
  Height = 120
  Caption = 'Lamps'
  Color = clBtnFace
  object Led1: TvLed
    Left = 16
    Top = 16
    Width = 34
    Height = 34
    LEDColor = lctGreen
    Enabled = True
  end
  object Led2: TvLed
    Left = 64
    Top = 16
    Width = 34
    Height = 34
    SteelLook = True
    LedStyle = lstSquare
    LEDColor = lctyellow
    Blink = True
    BlinkInterval = 250
    OnChange = Led2Change
  end
  object Label1: TLabel
    Left = 16
    Top = 64
    Caption = 'Two lamps'
  end
end
