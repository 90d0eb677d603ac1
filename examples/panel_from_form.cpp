// A panel read from a form file (panel.vfm beside this source): the form's own class
// registers the handler the file names, and finds its components by name.
//   panel_from_form [--png FILE] [FORMFILE]
#include <cstdio>
#include <exception>
#include <string>

#include "examples/example_main.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/properties.h"
#include "indicators/gauge.h"
#include "panels/slidebar.h"

class TPanelForm : public vcl::TForm {
    VCL_CLASS(TPanelForm, vcl::TForm)
public:
    explicit TPanelForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner)
    {
        RegisterMethod("LevelChange", &TPanelForm::LevelChange);
    }

    // OnChange of the slide bar "Level": the gauge "Meter" follows it.
    void LevelChange(vcl::TObject*)
    {
        auto* level = dynamic_cast<TvSlideBar*>(FindComponent("Level"));
        auto* meter = dynamic_cast<TvGauge*>(FindComponent("Meter"));
        if (level && meter)
            meter->Value = int(level->Value);
    }
};
VCL_IMPLEMENT_CLASS(TPanelForm);

int main(int argc, char** argv)
{
    std::string file = VN_EXAMPLES_DIR "/panel.vfm";
    // The form file is the last argument when it does not start with "-".
    if (argc > 1 && argv[argc - 1][0] != '-' && (argc < 3 || std::string(argv[argc - 2]) != "--png")) {
        file = argv[argc - 1];
        --argc;
    }
    example::Options options;
    if (!example::Start(argc, argv, options, "panel_from_form [--png FILE] [FORMFILE]"))
        return 2;
    TPanelForm* form = nullptr;
    try {
        vcl::Application->CreateForm(form);
        vcl::ReadRootFromText(vcl::ReadFormFileText(file), form);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "panel_from_form: %s: %s\n", file.c_str(), e.what());
        vcl::DoneApplication();
        return 1;
    }
    return example::Finish(form, options);
}
