#pragma once
// Sprites belong to rendering (UI images and scene sprites share them); the UI keeps this path.
#include "engine/render/Sprite.h"
