#include "presentation/FormShaper.h"

#include "framework/Form.h"

namespace gsp {

TFormShaper::TFormShaper(TForm* owner) : m_form(owner) {
    m_regionData.OnChange = [this] { Apply(); };
}

void TFormShaper::SetActive(bool active) {
    if (active != m_active) {
        m_active = active;
        Apply();
    }
}

void TFormShaper::SetForm(TForm* form) {
    if (form == m_form) {
        return;
    }
    if (m_form != nullptr) {
        m_form->SetRegion({});
    }
    m_form = form;
    Apply();
}

void TFormShaper::SetRegionData(const TRegionData& source) {
    m_regionData.Assign(source); // OnChange applies it
}

void TFormShaper::Apply() {
    if (m_form == nullptr) {
        return;
    }
    std::vector<TRect> rects;
    if (m_active && m_regionData.Size() > 0) {
        if (!m_regionData.DecodeRectangles(rects)) {
            rects.clear(); // a block the system rejects: rectangular again
        } else if (rects.empty()) {
            // A valid region without area: the window shows nothing and takes no
            // clicks, rather than falling back to its full rectangle.
            rects.push_back(TRect{});
        }
    }
    m_form->SetRegion(std::move(rects));
}

} // namespace gsp
