#pragma once
#include <string>
#include <string_view>

// The named object layers (0..31). Physics decides which pairs collide; see the physics layer.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Ground = 8;
    static constexpr int Road = 9;
    static constexpr int IgnoreCollision = 10;
    static constexpr int Minimap = 11;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
};
