// Textured, tinted quads: pictures, glyphs and particles. a_Blend says how the fragment leaves
// the program: 0 as it is (the blend factors do the rest), 1 premultiplied by its alpha for
// normal blending, 2 premultiplied with alpha 0, which the same blend factors turn into adding.
// An attribute that is never fed reads 0, so a drawing context that does not know it gets the
// plain product.
uniform mat4 u_PMW;
attribute vec4 a_Position;
attribute vec2 a_Coord;
attribute vec4 a_Color;
attribute float a_Blend;
varying vec2 v_Coord;
varying vec4 v_Color;
varying float v_Blend;

void main() {
    v_Coord = a_Coord;
    v_Color = a_Color;
    v_Blend = a_Blend;
    gl_Position = u_PMW * a_Position;
}
