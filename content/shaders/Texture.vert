// Textured, tinted quads: pictures, glyphs and particles.
uniform mat4 u_PMW;
attribute vec4 a_Position;
attribute vec2 a_Coord;
attribute vec4 a_Color;
varying vec2 v_Coord;
varying vec4 v_Color;

void main() {
    v_Coord = a_Coord;
    v_Color = a_Color;
    gl_Position = u_PMW * a_Position;
}
