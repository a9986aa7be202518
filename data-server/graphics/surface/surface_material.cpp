// CMaterialArray: the per-channel setters and getters.
#include <data-server/graphics/surface/surface_material.h>

namespace ostra {

namespace {
// `store`(material of the channel) when there is one.
template <class Store>
bool storeInto(CMaterialArray& list, int channel, Store store) {
    // Looking the channel up creates it when missing, so even a first store to a channel succeeds;
    // null is left for the cases where no material can be made.
    CSurfaceMaterial* material = list.GetChannel(channel);
    if (material == nullptr)
        return false;
    store(*material);
    return true;
}
} // namespace

bool CMaterialArray::SetThreshold(int channel, double threshold) {
    // The lambda runs before storeInto returns, so capturing the parameters by reference is sound.
    // The value is stored without a range check.
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetThreshold(threshold); });
}
bool CMaterialArray::SetMaterialAmbient(int channel, float factor) {
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetAmbient(factor); });
}
bool CMaterialArray::SetMaterialSpecular(int channel, float factor) {
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetSpecular(factor); });
}
bool CMaterialArray::SetMaterialShininess(int channel, float shininess) {
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetShininess(shininess); });
}
bool CMaterialArray::SetAmbientColor(int channel, float r, float g, float b) {
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetAmbientColor(r, g, b); });
}
bool CMaterialArray::SetSpecularColor(int channel, float r, float g, float b) {
    return storeInto(*this, channel, [&](CSurfaceMaterial& m) { m.SetSpecularColor(r, g, b); });
}

double CMaterialArray::GetThreshold(int channel) {
    // Reading can also grow the list, which is why this method is not const. A channel never set
    // before therefore reports kDefaultThreshold, about 0.2, and not 0.0.
    const CSurfaceMaterial* material = GetChannel(channel);
    return material != nullptr ? material->GetThreshold() : 0.0;
}

} // namespace ostra
