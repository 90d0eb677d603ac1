// A component of one's own: a signal-strength bar with published properties and an
// event. It registers its class, so a form file can name it; it is read from a form
// text, changed, and written back.
//   custom_component [--png FILE]
#include <cstdio>
#include <exception>
#include <string>

#include "examples/example_main.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"

// Bars of rising height; the first Level of them lit in BarColor.
class TSignalBars : public vcl::TGraphicControl {
    VCL_CLASS(TSignalBars, vcl::TGraphicControl)
public:
    explicit TSignalBars(vcl::TComponent* AOwner) : vcl::TGraphicControl(AOwner)
    {
        FWidth = 60;   // the published defaults below
        FHeight = 40;
    }

    int GetLevel() const { return FLevel; }
    void SetLevel(int Value)
    {
        Value = Value < 0 ? 0 : Value > kBars ? kBars : Value;
        if (Value == FLevel)
            return;
        FLevel = Value;
        Invalidate();
        if (OnChange)
            OnChange(this);
    }
    TColor GetBarColor() const { return FBarColor; }
    void SetBarColor(TColor Value)
    {
        if (Value == FBarColor)
            return;
        FBarColor = Value;
        Invalidate();
    }

    VCL_PROPERTY(int, Level, GetLevel, SetLevel, vcl::Default(3));
    VCL_PROPERTY(TColor, BarColor, GetBarColor, SetBarColor, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PUBLISH(Width, vcl::Default(60));
    VCL_PUBLISH(Height, vcl::Default(40));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_PUBLISH(OnClick);

protected:
    void Paint() override
    {
        vcl::TCanvas* c = GetCanvas();
        const int w = Width, h = Height;
        c->Brush->Color = TColor(clBlack);
        c->FillRect(vcl::TRect{0, 0, w, h});
        const int step = w / kBars;
        for (int i = 0; i < kBars; ++i) {
            const int top = h - (h - 4) * (i + 1) / kBars;
            c->Brush->Color = i < FLevel ? FBarColor : TColor(clGray);
            c->FillRect(vcl::TRect{i * step + 2, top, (i + 1) * step - 1, h - 2});
        }
    }

private:
    static constexpr int kBars = 5;
    int FLevel = 3;
    TColor FBarColor = clLime;
};
VCL_IMPLEMENT_CLASS(TSignalBars);

constexpr const char* kForm = R"(object Signals: TForm
  Left = 100
  Top = 100
  Width = 220
  Height = 110
  Caption = 'A component of my own'
  object Bars1: TSignalBars
    Left = 12
    Top = 12
    Level = 4
  end
  object Bars2: TSignalBars
    Left = 90
    Top = 12
    Width = 90
    Height = 50
    BarColor = clRed
    Level = 1
  end
end
)";

int main(int argc, char** argv)
{
    example::Options options;
    if (!example::Start(argc, argv, options, "custom_component [--png FILE]"))
        return 2;
    vcl::TForm* form = nullptr;
    try {
        vcl::Application->CreateForm(form);
        vcl::ReadRootFromText(kForm, form);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "custom_component: %s\n", e.what());
        vcl::DoneApplication();
        return 1;
    }
    auto* bars = dynamic_cast<TSignalBars*>(form->FindComponent("Bars2"));
    bars->OnChange = [](vcl::TObject* sender) {
        std::printf("level now %d\n", int(static_cast<TSignalBars*>(sender)->Level));
    };
    bars->Level = 2;
    // Only what differs from the defaults is written: Bars1 keeps no Width or Height.
    std::fputs(vcl::WriteComponentToText(form).c_str(), stdout);
    return example::Finish(form, options);
}
