#include "apps/formview/classes.h"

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
