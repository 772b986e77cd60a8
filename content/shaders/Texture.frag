// The picture sampled at the interpolated coordinate, multiplied by the vertex colour: white
// shows the picture unchanged; a colour tints it and scales its alpha. The sampler stays on
// texture unit 0. Coordinates are kept at high precision where the GPU has it: a picture
// packed into a large atlas needs more than medium precision to land on the right texel.
//
// v_Blend 1 and 2 premultiply the colour by its alpha, so that normal (alpha 1) and additive
// (alpha 0) quads share one set of blend factors (ONE, ONE_MINUS_SRC_ALPHA) and one draw call.
precision mediump float;
uniform sampler2D u_Texture;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_Coord;
#else
varying vec2 v_Coord;
#endif
varying vec4 v_Color;
varying float v_Blend;

void main() {
    vec4 c = v_Color * texture2D(u_Texture, v_Coord);
    float premultiply = step(0.5, v_Blend);
    float keepAlpha = 1.0 - step(1.5, v_Blend);
    gl_FragColor = vec4(c.rgb * mix(1.0, c.a, premultiply), c.a * keepAlpha);
}
