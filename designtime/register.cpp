/*
 * Fills a design registry with the package's components and editors from fixed tables that name
 * component classes as text. Register walks the tables in turn: palette pages, property editors,
 * component editors, then the experts, which need no class lookup. One Resolver serves the three
 * table passes and turns names into classes. A name it cannot find drops only the entry being
 * handled and goes into the report, which is the return value.
 */
#include "designtime/register.h"

#include <algorithm>

#include "designtime/editors.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/graphics/graphics.h"

namespace designtime {

namespace {

// Resolves class names, noting each missing one once.
class Resolver {
public:
    // Keeps a reference to the report, so the report must outlive the resolver; Register declares
    // it first.
    explicit Resolver(TRegisterReport& report)
        : report_(report)
    {
    }
    const vcl::TClass* operator()(const char* name)
    {
        if (const vcl::TClass* c = vcl::GetClass(name)) return c;
        // Compares text, not pointers, so one class named by several tables is noted once. A
        // missing TvCalc, for example, is asked for by the palette and by eight property editor
        // rows, yet gives one line in the report.
        if (std::find(report_.missingClasses.begin(), report_.missingClasses.end(), name)
            == report_.missingClasses.end())
            report_.missingClasses.push_back(name);
        return nullptr;
    }

private:
    TRegisterReport& report_;
};

struct PropertyEditorRow {
    TPropertyType type;
    const char* componentClass; // nullptr: TComponent, every component
    const char* propertyName; // "": every property of the type
    // A reference, not a copy: the editor class must live at least as long as the row.
    const TPropertyEditorClass& editor;
};

std::vector<PropertyEditorRow> PropertyEditorRows()
{
    // The ten bitmap rows share this type and one editor, and differ only in the component class.
    // The type comes from the class itself, while the other rows give theirs by name.
    const TPropertyType bitmap = TPropertyType::Class(vcl::TBitmap::StaticClass());
    const auto& bitmapEditor = PropertyEditorClassOf<TvBitmapEditor>("TvBitmapEditor");
    const auto& stringReadOnly = PropertyEditorClassOf<TvStringPropertyReadOnly>("TvStringPropertyReadOnly");
    // The String rows of TvCalc each name a property, so its other String properties are not
    // matched by them. Its Byte and TvCalcResult rows leave the name empty and cover the whole
    // type. The Hint row has no class and so applies from TComponent down.
    return {
        { bitmap, "TvBitmap", "", bitmapEditor },
        { bitmap, "TvBackground", "", bitmapEditor },
        { bitmap, "TvTileMap", "", bitmapEditor },
        { bitmap, "TvNWTileMap", "", bitmapEditor },
        { bitmap, "TvBitColBtn", "", bitmapEditor },
        { bitmap, "TvNWBitColBtn", "", bitmapEditor },
        { bitmap, "TvGauge", "", bitmapEditor },
        { bitmap, "TvSplashForm", "", bitmapEditor },
        { bitmap, "TvnAnalogClock", "", bitmapEditor },
        { bitmap, "TvnDinMeter", "", bitmapEditor },
        { TPropertyType::Named("sbType"), "TvShapeBtn", "",
            PropertyEditorClassOf<TvShapeBtnEditor>("TvShapeBtnEditor") },
        { TPropertyType::Named("TvAngle"), "TvAngleLabel", "Angle",
            PropertyEditorClassOf<TvAngleEditor>("TvAngleEditor") },
        { TPropertyType::Named("gaCaptionStyle"), "TvGauge", "CaptionStyle",
            PropertyEditorClassOf<TvGaugeEditor>("TvGaugeEditor") },
        { TPropertyType::Named("String"), nullptr, "Hint", PropertyEditorClassOf<TvHintEditor>("TvHintEditor") },
        { TPropertyType::Named("Extended"), "TvCalc", "NumberNum",
            PropertyEditorClassOf<TvFloatPropertyReadOnly>("TvFloatPropertyReadOnly") },
        { TPropertyType::Named("String"), "TvCalc", "Number", stringReadOnly },
        { TPropertyType::Named("String"), "TvCalc", "RegisterA", stringReadOnly },
        { TPropertyType::Named("String"), "TvCalc", "RegisterB", stringReadOnly },
        { TPropertyType::Named("String"), "TvCalc", "RegisterC", stringReadOnly },
        { TPropertyType::Named("String"), "TvCalc", "RegisterD", stringReadOnly },
        { TPropertyType::Named("TvCalcResult"), "TvCalc", "",
            PropertyEditorClassOf<TvEnumPropertyReadOnly>("TvEnumPropertyReadOnly") },
        { TPropertyType::Named("Byte"), "TvCalc", "",
            PropertyEditorClassOf<TvIntegerPropertyReadOnly>("TvIntegerPropertyReadOnly") },
    };
}

} // namespace

const std::vector<TPaletteList>& PackagePalette()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<TPaletteList> palette = {
        { "VelmontSoft",
            { "TvTabListbox", "TvBitmap", "TvAnimated", "TvBackground", "TvBlendPaint", "TvNWBlendPaint",
                "TvTileMap", "TvNWTileMap", "TvLed", "TvSegment", "TvSegmentLabel", "TvSegmentClock",
                "TvnPeakOmeter", "TvnDotSegment", "TvnDotLabel", "TvnDotClock", "TvnRunningDot", "TvGauge",
                "TvFrame", "TvDivider", "TvMovePanel", "TvScope", "TvVerSplit", "TvHorSplit",
                "TvPanelMeter" } },
        { "VelmontSoft II",
            { "TvCalc", "TvMinMax", "TvHint", "TvShowApp", "TvSplashForm", "TvTitleBar", "TvCompCanvas",
                "TvnTimer", "TvnMMTimer", "TvnRunProg", "TvTrayIcon" } },
        { "VelmontSoft III",
            { "TvBigLabel", "Tv3DLabel", "TvAngleLabel", "TvShapeBtn", "TvColorBtn", "TvGradBtn",
                "TvBitColBtn", "TvIconColBtn", "TvMouseSpot", "TvKnob", "TvDblKnob", "TvTripKnob",
                "TvSlideBar", "TvNWColorBtn", "TvNWBitColBtn", "TvNWIconColBtn", "TvnLightOnOff",
                "TvnPushOnOff", "TvnDblOnOff", "TvnSingleOnOff", "TvnSlideOnOff", "TvnURLLabel" } },
        { "VelmontSoft IIII",
            { "TvnSpinBtn", "TvnCenterSpinBtn", "TvnHairLine", "TvnArrowHead", "TvnCreditScroll",
                "TvnAnalogClock", "TvnDinMeter", "TvnSpectrum", "TvnColorComboBox", "TvnFontComboBox" } },
    };
    return palette;
}

TRegisterReport Register(TDesignRegistry& registry)
{
    LookUpDesignerMainWindow();
    TRegisterReport report;
    Resolver resolve(report);

    for (const TPaletteList& page : PackagePalette()) {
        // Starts empty for each page and takes the found classes in table order; a missing one
        // leaves no gap.
        std::vector<const vcl::TClass*> classes;
        for (const char* name : page.classes)
            if (const vcl::TClass* c = resolve(name)) classes.push_back(c);
        // Called even when none of the page's classes was found; the list is then empty.
        registry.RegisterComponents(page.page, classes);
    }

    for (const PropertyEditorRow& row : PropertyEditorRows()) {
        // A row without a class uses TComponent directly, skips the lookup and so can never be
        // reported missing.
        const vcl::TClass* cls = row.componentClass ? resolve(row.componentClass) : &vcl::TComponent::StaticClass();
        if (cls) registry.RegisterPropertyEditor(row.type, cls, row.propertyName, row.editor);
    }

    // The editor pointer is dereferenced without a test, so each entry must carry one.
    for (const TPackageEditorEntry& e : PackageComponentEditors())
        if (const vcl::TClass* c = resolve(e.componentClass)) registry.RegisterComponentEditor(*c, *e.editor);

    // Each expert is handed over as a unique_ptr, so ownership leaves this function with the call.
    registry.RegisterLibraryExpert(std::make_unique<TvSearchExpert>());
    registry.RegisterLibraryExpert(std::make_unique<TvLineExpert>());
    registry.RegisterLibraryExpert(std::make_unique<TvFaqExpert>());
    registry.RegisterLibraryExpert(std::make_unique<TvHelpExpert>());
    // An empty missingClasses means every class name in the tables was found.
    return report;
}

TRegisterReport Register()
{
    return Register(DesignRegistry());
}

} // namespace designtime
