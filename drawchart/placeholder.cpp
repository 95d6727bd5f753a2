// The draw chart viewer's library; its routines arrive with the viewer.
