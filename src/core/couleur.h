#pragma once
// A colour as three single-precision components from 0 to 1 (the colours of
// the OpenGL views and of the gamme configuration's colour table).

struct Couleur {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
};
