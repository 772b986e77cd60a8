// The picture sampled at the interpolated coordinate, multiplied by the vertex colour: white
// shows the picture unchanged; a colour tints it and scales its alpha. The sampler stays on
// texture unit 0.
precision mediump float;
uniform sampler2D u_Texture;
varying vec2 v_Coord;
varying vec4 v_Color;

void main() {
    gl_FragColor = v_Color * texture2D(u_Texture, v_Coord);
}
