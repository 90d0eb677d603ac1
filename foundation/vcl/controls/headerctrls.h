// Column headers: THeaderControl, a row of sections (a collection of THeaderSection, each
// with its text and width, placed one after the other), and THeader, the older form with
// its sections as strings and their widths. Both paint their sections as raised
// buttons with the text; sections are not resized with the mouse.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/util/strings.h"

namespace vcl {

class THeaderControl;

class THeaderSection : public TCollectionItem {
    VCL_CLASS(THeaderSection, TCollectionItem)
public:
    explicit THeaderSection(TCollection* Collection) : TCollectionItem(Collection) {}

    std::string GetText() const { return FText; }
    void SetText(const std::string& Value);
    int GetWidth() const { return FWidth; }
    void SetWidth(int Value);   // below 0 becomes 0
    // The section's edges: the widths of those before it summed.
    int GetLeft() const;
    int GetRight() const { return GetLeft() + FWidth; }

    VCL_PROPERTY(std::string, Text, GetText, SetText);
    VCL_PROPERTY(int, Width, GetWidth, SetWidth, vcl::Default(50));
    VCL_READONLY(int, Left, GetLeft);
    VCL_READONLY(int, Right, GetRight);

private:
    std::string FText;
    int FWidth = 50;
};

class THeaderControl : public TCustomControl {
    VCL_CLASS(THeaderControl, TCustomControl)
public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    TCollection* GetSections() const { return FSections.get(); }
    void SetSections(TCollection* Value) { FSections->Assign(Value); }
    THeaderSection* Section(int Index) const;
    THeaderSection* AddSection(const std::string& Text, int Width);

    VCL_PROPERTY(TCollection*, Sections, GetSections, SetSections);
    VCL_PUBLISH(Align, vcl::Default(alTop));
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Visible);

protected:
    void Paint() override;

private:
    std::unique_ptr<TCollection> FSections;
};

class THeader : public TCustomControl {
    VCL_CLASS(THeader, TCustomControl)
public:
    explicit THeader(TComponent* AOwner);
    ~THeader() override;

    TStrings* GetSections() const { return FSections.get(); }
    void SetSections(TStrings* Value) { FSections->Assign(Value); }
    // The width of a section (every section starts 50 wide); 0 outside the sections.
    int GetSectionWidth(int Index) const;
    void SetSectionWidth(int Index, int Value);   // below 0 becomes 0; outside: ignored

    VCL_PROPERTY(TStrings*, Sections, GetSections, SetSections);
    VCL_INDEXED(int, SectionWidth, GetSectionWidth, SetSectionWidth);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Visible);

protected:
    void Paint() override;

private:
    void SectionsChanged();
    std::unique_ptr<TStringList> FSections;
    std::vector<int> FWidths;
};

}  // namespace vcl
