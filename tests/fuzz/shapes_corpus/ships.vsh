# Morvix shapes. One directive per line, fields separated by tabs.
# Model units are pixels at scale 1, y grows upward, the front of a model
# points toward -y. Every outline is closed by repeating its first vertex;
# each vertex is drawn with a dot, so vertices are few.

# Player 1: jet fighter with swept wings and tail fins, 28 x 32.
OBJECT	player1
COLOR	0.35	1.0	0.35	1.0
POLY
SVG	0,-16L3,-8L3,-2L14,10L14,14L3,10L5,16L-5,16L-3,10L-14,14L-14,10L-3,-2L-3,-8L0,-16
END
POLY
SVG	0,-10L0,-4
END
END

# Player 2: arrowhead with a keel line, 28 x 32.
OBJECT	player2
COLOR	0.45	0.65	1.0	1.0
POLY
SVG	0,-16L14,16L0,9L-14,16L0,-16
END
POLY
SVG	0,-7L0,4
END
END

# Enemy 1, the plain thief: hexagonal body with two pincers, 24 x 24.
OBJECT	enemy1
COLOR	1.0	0.6	0.15	1.0
POLY
SVG	-7,-2L7,-2L12,6L6,12L-6,12L-12,6L-7,-2
END
POLY
SVG	-7,-2L-11,-10L-5,-12
END
POLY
SVG	7,-2L11,-10L5,-12
END
POLY
