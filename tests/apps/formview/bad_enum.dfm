object LampForm: TForm
  Width = 240
  object Led1: TvLed
    LEDColor = lctPurple
  end
end
