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
SVG	-3,5L3,5
END
END

# Enemy 2, the fast wanderer: pinwheel star, 28 x 28.
OBJECT	enemy2
COLOR	0.95	0.95	0.3	1.0
POLY
SVG	2,-14L4,-4L14,2L4,4L-2,14L-4,4L-14,-2L-4,-4L2,-14
END
END

# Enemy 3, the slow shooter: octagonal hull with a cannon, 28 x 30.
OBJECT	enemy3
COLOR	1.0	0.35	0.9	1.0
POLY
SVG	-6,-10L6,-10L14,-2L14,6L6,14L-6,14L-14,6L-14,-2L-6,-10
END
POLY
SVG	-2,-10L-2,-16L2,-16L2,-10
END
POLY
SVG	-4,0L4,0L4,6L-4,6L-4,0
END
END

# Enemy 4, the faster thief: pointed body with long hooks, 30 x 26.
OBJECT	enemy4
COLOR	1.0	0.3	0.3	1.0
POLY
SVG	0,12L10,4L6,-4L-6,-4L-10,4L0,12
END
POLY
SVG	-6,-4L-15,-8L-10,-14L-8,-9
END
POLY
SVG	6,-4L15,-8L10,-14L8,-9
END
END

# The bait: a gem, 12 x 12.
OBJECT	bait
COLOR	0.6	1.0	1.0	1.0
POLY
SVG	0,-6L6,0L0,6L-6,0L0,-6
END
POLY
SVG	0,-2L2,0L0,2L-2,0L0,-2
END
END

# Digits in seven segments, 16 x 30, upright. Their colour is set when
# they are drawn.
OBJECT	z0
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,0L16,0L16,30L0,30L0,0
END
END

OBJECT	z1
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	3,25L9,30L9,0
END
POLY
SVG	0,0L16,0
END
END

OBJECT	z2
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,30L16,30L16,15L0,15L0,0L16,0
END
END

OBJECT	z3
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,30L16,30L16,0L0,0
END
POLY
SVG	4,15L16,15
END
END

OBJECT	z4
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,30L0,15L16,15
END
POLY
SVG	16,30L16,0
END
END

OBJECT	z5
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	16,30L0,30L0,15L16,15L16,0L0,0
END
END

OBJECT	z6
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	16,30L0,30L0,0L16,0L16,15L0,15
END
END

OBJECT	z7
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,30L16,30L16,0
END
END

OBJECT	z8
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	0,0L16,0L16,30L0,30L0,0
END
POLY
SVG	0,15L16,15
END
END

OBJECT	z9
COLOR	1.0	1.0	1.0	1.0
POLY
SVG	16,15L0,15L0,30L16,30L16,0L0,0
END
END
