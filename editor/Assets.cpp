/*
 * Loads the editor's embedded fonts and background picture, and keeps one shared set of them per
 * process. A missing resource gives a null typeface or a null image instead of an error.
 * getSharedAssets returns the set that is still alive, so a second editor reuses what the first
 * loaded. The set goes away with its last holder.
 */
#include "editor/Assets.h"
#include "editor/JuceCompat.h"

#include "BinaryData.h"


const char* getNamedResource (const char* resourceName, int& dataSizeInBytes)
{
    // The size is zeroed first, so a caller sees 0 on the early null return as well as on a lookup
    // miss.
    dataSizeInBytes = 0;
    if (resourceName == nullptr || *resourceName == 0)
        return nullptr;

    return BinaryData::getNamedResource (resourceName, dataSizeInBytes);
}

juce::Typeface::Ptr loadTypeface (const char* resourceName)
{
    int size = 0;
    const auto* data = getNamedResource (resourceName, size);
    if (data == nullptr)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

juce::Image loadBackgroundImage()
{
    int size = 0;
    const auto* data = getNamedResource ("bg_jpg", size);
    if (data == nullptr)
        return {};

    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

namespace kui
{
Assets::Assets()
    : lightTypeface (loadTypeface ("JuraLight_ttf")),
      mediumTypeface (loadTypeface ("JuraMedium_ttf")),
      monoTypeface (loadTypeface ("GeistMonoRegular_ttf")),
      backgroundImage (loadBackgroundImage())
{
}

juce::Font Assets::getMonoFont (float height) const
{
    return compat::makeFont (monoTypeface, height);
}

std::shared_ptr<Assets> getSharedAssets()
{
    // Never owns the assets: it only lets the next editor find the ones still in use.
    struct Cache
    {
        juce::SpinLock lock;
        std::weak_ptr<Assets> assets;
    };
    static Cache sharedAssetsCache;

    const juce::SpinLock::ScopedLockType hold (sharedAssetsCache.lock);

    // This fails once every editor has released its assets, so a new set is loaded and only weakly
    // remembered.
    if (auto live = sharedAssetsCache.assets.lock())
        return live;

    auto created = std::make_shared<Assets>();
    sharedAssetsCache.assets = created;
    return created;
}
}
