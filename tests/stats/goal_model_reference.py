#!/usr/bin/env python3
"""The goal model's fit of the small league in goal_model_test.cpp, worked out apart from
the program: the same objective (weighted Poisson log-likelihood with the low-score factor,
strengths shrunk with 6, rho with 3, the three common parameters with 1e-6), maximised by
Newton steps on derivatives taken by finite differences. Prints the rows of the test's table."""
import math

MATCHES = [  # home, away, home goals, away goals, weight
    (0, 1, 2, 1, 1), (0, 2, 3, 0, 1), (0, 3, 1, 1, 1), (1, 0, 0, 0, 1),
    (1, 2, 2, 2, 1), (1, 3, 1, 0, 1), (2, 0, 0, 1, 1), (2, 1, 1, 3, 1),
    (2, 3, 0, 0, 1), (3, 0, 2, 4, 1), (3, 1, 0, 1, 1), (3, 2, 1, 1, 1),
    (0, 1, 1, 0, 0.5), (2, 3, 3, 2, 0.5), (1, 0, 2, 1, 0.5), (3, 2, 0, 2, 0.25),
]
TEAMS = 4
SHRINK, RHO_SHRINK, TINY = 6.0, 3.0, 1e-6


def means(p, h, a):
    c, home = p[0], p[1]
    att, dfn = p[3:3 + TEAMS], p[3 + TEAMS:]
    return math.exp(c + home + att[h] - dfn[a]), math.exp(c + att[a] - dfn[h])


def tau(x, y, lam, mu, rho):
    if x == 0 and y == 0:
        return 1 - lam * mu * rho
    if x == 0 and y == 1:
        return 1 + lam * rho
    if x == 1 and y == 0:
        return 1 + mu * rho
    if x == 1 and y == 1:
        return 1 - rho
    return 1.0


def objective(p):
    total = 0.0
    for h, a, x, y, w in MATCHES:
        lam, mu = means(p, h, a)
        t = tau(x, y, lam, mu, p[2])
        if t <= 0:
            return -math.inf
        total += w * (x * math.log(lam) - lam + y * math.log(mu) - mu + math.log(t))
    total -= TINY / 2 * (p[0] ** 2 + p[1] ** 2)
    total -= RHO_SHRINK / 2 * p[2] ** 2
    total -= SHRINK / 2 * sum(v * v for v in p[3:])
    return total


def gradient(p, e=1e-6):
    g = []
    for i in range(len(p)):
        up, down = list(p), list(p)
        up[i] += e
        down[i] -= e
        g.append((objective(up) - objective(down)) / (2 * e))
    return g


def hessian(p, e=1e-4):
    n = len(p)
    rows = []
    for i in range(n):
        up, down = list(p), list(p)
        up[i] += e
        down[i] -= e
        gu, gd = gradient(up), gradient(down)
        rows.append([(gu[j] - gd[j]) / (2 * e) for j in range(n)])
    return [[(rows[i][j] + rows[j][i]) / 2 for j in range(n)] for i in range(n)]


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        pivot = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[pivot] = m[pivot], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [m[r][k] - f * m[c][k] for k in range(n + 1)]
    return [m[i][n] / m[i][i] for i in range(n)]


def fit():
    p = [0.0] * (3 + 2 * TEAMS)
    for _ in range(50):
        g = gradient(p)
        step = solve([[-v for v in row] for row in hessian(p)], g)
        p = [pi + si for pi, si in zip(p, step)]
        if max(abs(s) for s in step) < 1e-11:
            break
    return p


def forecast(p, h, a, size=30):
    lam, mu = means(p, h, a)
    grid = {}
    for x in range(size):
        for y in range(size):
            px = math.exp(x * math.log(lam) - lam - math.lgamma(x + 1))
            py = math.exp(y * math.log(mu) - mu - math.lgamma(y + 1))
            grid[x, y] = px * py * max(0.0, tau(x, y, lam, mu, p[2]))
    total = sum(grid.values())
    home = sum(v for (x, y), v in grid.items() if x > y) / total
    draw = sum(v for (x, y), v in grid.items() if x == y) / total
    return home, draw, 1 - home - draw, grid[0, 0] / total, grid[1, 1] / total


if __name__ == "__main__":
    p = fit()
    print(f"// rho {p[2]:.10f}, home {p[1]:.10f}")
    for h in range(TEAMS):
        for a in range(TEAMS):
            if h != a:
                print("      {%d, %d, %.9f, %.9f, %.9f, %.9f, %.9f}," % ((h, a) + forecast(p, h, a)))
