object LampForm: TForm
  object Led1: TvLed
    Left = 16
