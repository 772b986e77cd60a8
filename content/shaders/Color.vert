// Flat-coloured primitives: rectangles, lines, circles and coloured polygons.
// u_PMW is projection x view x world, uploaded for every draw.
uniform mat4 u_PMW;
attribute vec4 a_Position;
attribute vec4 a_Color;
varying vec4 v_Color;

void main() {
    v_Color = a_Color;
    gl_Position = u_PMW * a_Position;
}
