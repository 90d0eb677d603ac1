object DisplayForm: TForm
  Width = 360
  Height = 200
  Caption = 'Displays'
  object Clock: TvSegmentClock
    Left = 8
    Top = 8
    ShowSeconds = True
  end
  object Digits: TvSegmentLabel
    Left = 8
    Top = 48
    NumberOfChars = 4
    Caption = '12.5'
  end
  object Dots: TvnDotLabel
    Left = 8
    Top = 88
    Caption = 'HI'
  end
  object Peak: TvnPeakOmeter
    Left = 300
    Top = 8
    Width = 24
    Height = 120
    Value = 80
  end
  object Ticker: TvnTimer
    Interval = 250
  end
end
