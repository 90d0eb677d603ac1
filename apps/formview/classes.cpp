#include "apps/formview/classes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/timer/timer.h"
#include "indicators/dotlabel.h"
#include "indicators/dotsegment.h"
#include "indicators/led.h"
#include "indicators/peakometer.h"
#include "indicators/runningdot.h"
#include "indicators/segment.h"
#include "indicators/segmentlabel.h"
#include "services/vcalc.h"

void RegisterFormViewClasses()
{
    // Naming each class here also keeps it linked in: the class registry fills itself
    // from static objects that a static library would otherwise leave out.
    vcl::RegisterClasses({&vcl::TForm::StaticClass(), &vcl::TPanel::StaticClass(),
                          &vcl::TLabel::StaticClass(), &vcl::TTimer::StaticClass(),
                          &TvLed::StaticClass(), &TvSegment::StaticClass(),
                          &TvSegmentLabel::StaticClass(), &TvSegmentClock::StaticClass(),
                          &TvnDotSegment::StaticClass(), &TvnDotLabel::StaticClass(),
                          &TvnDotClock::StaticClass(), &TvnRunningDot::StaticClass(),
                          &TvnPeakOmeter::StaticClass(), &TvnTimer::StaticClass(),
                          &TvCalc::StaticClass()});
}

vcl::TComponent* ReadViewedForm(
    std::string_view Text, const std::string& File, const vcl::ReadOptions& Options)
{
    vcl::FormObject tree = vcl::ParseFormText(Text);
    if (!vcl::GetClass(tree.className)) {
        std::fprintf(stderr, "%s: class %s is not known; shown as TForm\n", File.c_str(),
                     tree.className.c_str());
        tree.className = "TForm";
    }
    if (tree.kind == vcl::FormObject::Kind::Inherited) {
        std::fprintf(stderr, "%s: the ancestor of %s is not known; shown without it\n",
                     File.c_str(), tree.name.c_str());
        tree.kind = vcl::FormObject::Kind::Object;
    }
    vcl::FormReader reader(tree, Options);
    return reader.Read(nullptr, nullptr);
}

vcl::TComponent* ReadViewedFormFile(const std::string& File, const vcl::ReadOptions& Options)
{
    std::ifstream in(File, std::ios::binary);
    if (!in)
        throw vcl::EFilerError("Cannot open file " + File);
    std::ostringstream text;
    text << in.rdbuf();
    return ReadViewedForm(text.str(), File, Options);
}
