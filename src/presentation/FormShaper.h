#pragma once

#include "presentation/RegionData.h"

namespace gsp {

class TForm;

// Gives a form the outline held in its region data. While Active and the data is
// not empty, the form is clipped to the data's rectangles (outside them it is
// neither drawn nor clickable); otherwise it is rectangular. Loading new data
// reshapes the form at once. A block the system rejects leaves the form
// rectangular, without error. The shaper does not own its form; whoever destroys
// the form first sets Form to null (the window form owns its shaper, so it goes
// with it).
class TFormShaper {
public:
    explicit TFormShaper(TForm* owner = nullptr);
    TFormShaper(const TFormShaper&) = delete;
    TFormShaper& operator=(const TFormShaper&) = delete;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    TForm* Form() const { return m_form; }
    // Removes the region from the previous form, then shapes the new one.
    void SetForm(TForm* form);
    TRegionData& RegionData() { return m_regionData; }
    const TRegionData& RegionData() const { return m_regionData; }
    // Copies the data from Source and applies it.
    void SetRegionData(const TRegionData& source);

    // Gives the form its region, or removes it.
    void Apply();

private:
    bool m_active = false;
    TForm* m_form = nullptr;
    TRegionData m_regionData;
};

} // namespace gsp
