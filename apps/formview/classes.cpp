#include "apps/formview/classes.h"

#include "foundation/vcl/extctrls.h"
#include "foundation/vcl/forms.h"
#include "foundation/vcl/stdctrls.h"
#include "indicators/led.h"
#include "services/vcalc.h"

void RegisterFormViewClasses()
{
    // Naming each class here also keeps it linked in: the class registry fills itself
    // from static objects that a static library would otherwise leave out.
    vcl::RegisterClasses({&vcl::TForm::StaticClass(), &vcl::TPanel::StaticClass(),
                          &vcl::TLabel::StaticClass(), &TvLed::StaticClass(),
                          &TvCalc::StaticClass()});
}
