/*
 * Turns a constant table of preset rows into FactoryPreset objects, in table order. Each row is
 * stored as a list of parameter id and value pairs, and its integer choice and switch columns
 * become floats.
 */
#include "processor/FactoryPresets.h"

#include "processor/ParameterIds.h"

#include <iterator>

namespace
{
// The table is filled by position, so the field order here must match the column order of every
// row.
struct FactoryPresetRow
{
    // The non-ASCII characters are written as escaped UTF-8 bytes; createFactoryPresets turns them
    // into a juce::String with fromUTF8.
    const char* name; // UTF-8
    float thresh, attack, ratio, release;
    int curva, empuje, tipo;
    float link, mix, out, trim;
    // Stored as 1 or 0, then passed on as 1.0 or 0.0.
    int autogain, analog;
};

// Choice columns are indices (curva: Dura, Media, Suave; empuje: Normal, Medio, Fuerte;
// tipo: Moderno, Vintage, Punch); switch columns are 1 on, 0 off. No row carries "bypass", so a
// preset never switches the host's bypass.
constexpr FactoryPresetRow factoryPresetTable[] = {
    { "VOZ PRESENTE - VANTUR", 0.0f, 0.508f, 0.5f, 0.567f, 0, 0, 0, 100.0f, 100.0f, 2.6f, 0.0f, 0, 1 },
    { "Voz principal \xc2\xb7 Trap", -1.0f, 0.45f, 0.52f, 0.3f, 1, 1, 1, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Voz principal \xc2\xb7 Reggaet\xc3\xb3n", 1.0f, 0.4f, 0.48f, 0.35f, 1, 1, 0, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Voz principal \xc2\xb7 Pop", 3.0f, 0.5f, 0.4f, 0.45f, 2, 1, 1, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Rap agresivo", -5.0f, 0.3f, 0.7f, 0.22f, 0, 2, 2, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Voz suave R&B", 4.0f, 0.62f, 0.3f, 0.55f, 2, 0, 1, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Pegado (2 a 3 dB)", 10.0f, 0.55f, 0.3f, 0.96f, 2, 1, 1, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Coros", -3.0f, 0.42f, 0.58f, 0.4f, 1, 2, 1, 70.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Adlibs al frente", -7.0f, 0.25f, 0.75f, 0.2f, 0, 2, 2, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Bus de voces", 8.0f, 0.6f, 0.3f, 0.96f, 1, 1, 1, 100.0f, 100.0f, 0.0f, 0.0f, 1, 1 },
    { "Paralelo NY", -10.0f, 0.2f, 0.9f, 0.18f, 0, 1, 0, 100.0f, 45.0f, 0.0f, 0.0f, 1, 1 },
    { "Control de picos", 10.0f, 0.05f, 0.8f, 0.25f, 0, 0, 0, 100.0f, 100.0f, 0.0f, 0.0f, 0, 0 },
    { "Limpio (sin color)", 1.0f, 0.45f, 0.45f, 0.35f, 1, 1, 0, 100.0f, 100.0f, 0.0f, 0.0f, 1, 0 },
};
} // namespace

std::vector<FactoryPreset> createFactoryPresets()
{
    std::vector<FactoryPreset> presets;
    // Reserving the table's size lets every push_back run without a reallocation.
    presets.reserve (std::size (factoryPresetTable));

    for (const auto& row : factoryPresetTable)
    {
        FactoryPreset preset;
        preset.name = juce::String::fromUTF8 (row.name);
        // Each preset carries the same thirteen pairs, one for each table column after the name.
        preset.values = {
            { ParameterIds::thresh, row.thresh },
            { ParameterIds::attack, row.attack },
            { ParameterIds::ratio, row.ratio },
            { ParameterIds::release, row.release },
            { ParameterIds::curva, static_cast<float> (row.curva) },
            { ParameterIds::empuje, static_cast<float> (row.empuje) },
            { ParameterIds::tipo, static_cast<float> (row.tipo) },
            { ParameterIds::link, row.link },
            { ParameterIds::mix, row.mix },
            { ParameterIds::out, row.out },
            { ParameterIds::trim, row.trim },
            { ParameterIds::autogain, static_cast<float> (row.autogain) },
            { ParameterIds::analog, static_cast<float> (row.analog) },
        };
        // The preset is moved into the vector, so its name and pairs are not copied.
        presets.push_back (std::move (preset));
    }

    return presets;
}
